#include "basecontrol.h"

namespace layer {

void SubstituteWindowsFaces()
{
    // In order of preference; Qt takes the first one installed.
    const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                               QStringLiteral("Arial")};
    for (const char* face : {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma"})
        QFont::insertSubstitutions(QString::fromLatin1(face), standIns);
}

}  // namespace layer
