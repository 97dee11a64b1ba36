#include "window/ProgramIcon.h"

// Outside any namespace: the macro declares the resource's register function where it stands.
static void RegisterIconResources()
{
    // The pictures are linked from a static library, where nothing else would keep them; a
    // second registration is ignored.
    Q_INIT_RESOURCE(vantelo);
}

QIcon ProgramIcon()
{
    RegisterIconResources();
    QIcon icon;
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/vantelo-%1.png").arg(size), QSize(size, size));
    return icon;
}
