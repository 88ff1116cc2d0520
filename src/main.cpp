/*
 * Builds the application object and returns Run's result as exit code.
 */
#include "app/TavrinApp.h"

int main(int argc, char* argv[])
{
    CTavrinApp app;
    return app.Run(argc, argv);
}
