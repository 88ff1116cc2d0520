#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle("Sorv");
    window.setFixedSize(1204, 672);
    window.show();
    return app.exec();
}
