#include "control.h"

namespace tcontrol {

void EnsureFontSubstitutes()
{
    // The Windows UI fonts are absent here; fall back to a metric-compatible free face
    // instead of the much wider default sans-serif, so texts fit their designed boxes.
    static const bool done = [] {
        const QStringList metricCompatible{"Liberation Sans", "Arimo", "Arial"};
        for (const char* family : {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma"})
            QFont::insertSubstitutions(QString::fromLatin1(family), metricCompatible);
        return true;
    }();
    (void)done;
}

}  // namespace tcontrol
