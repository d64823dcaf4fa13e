// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "basecontrol.h"

#include <QFontDatabase>

#include <algorithm>

namespace layer {

void SubstituteWindowsFaces()
{
    // In order of preference; Qt takes the first one installed.
    const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                               QStringLiteral("Arial")};
    for (const char* face : {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma"})
        QFont::insertSubstitutions(QString::fromLatin1(face), standIns);
}

QString InstalledFamily(const QString& family)
{
    // Read once: QFontDatabase::hasFamily would run the system's own substitution rules for
    // every name asked.
    static const QStringList installed = QFontDatabase::families();
    // Named as installed: Qt keeps its substitutes in lower case.
    for (const QString& name : QStringList{family} + QFont::substitutes(family)) {
        const auto it = std::find_if(installed.cbegin(), installed.cend(), [&](const QString& f) {
            return f.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it != installed.cend())
            return *it;
    }
    return family;
}

}  // namespace layer
