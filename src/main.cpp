#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>

#include "model/ProgramResources.h"
#include "res/SkinSheet.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

int main(int argc, char* argv[])
{
    FixDisplayAt96Dpi();
    QApplication app(argc, argv);
    CreateSharedResources();

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption skinSheet("skin-sheet", "Write a contact sheet of every skin image to FILE and end.", "FILE");
    parser.addOption(skinSheet);
    parser.parse(app.arguments());  // switches of later trials pass unread
    if (parser.isSet("help")) parser.showHelp();
    if (parser.isSet(skinSheet)) return WriteSkinSheet(parser.value(skinSheet)) ? 0 : 1;

    QLabel window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle(g_AppTitle);
    window.setFixedSize(1204, 672);
    window.setPixmap(SkinStore::Instance().Image(285));
    window.show();
    return app.exec();
}
