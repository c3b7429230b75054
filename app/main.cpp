#include "frm_ravlo.h"
#include "saved_password.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    frmRavlo bar;
    bar.show();
    const int exitCode = QApplication::exec();
    // A password typed just before the exit is still on its way to the store.
    WaitForPasswordWrites();
    return exitCode;
}
