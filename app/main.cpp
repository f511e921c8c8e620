// Program entry. The shell's start-up sequence runs from here.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orlavo");
    QLabel label("Orlavo");
    label.show();
    return app.exec();
}
