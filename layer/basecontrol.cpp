#include "basecontrol.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHash>
#include <QLocale>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace layer {

QString InstalledFamily(const QString& family)
{
    // The Windows UI fonts are absent here. Stand in a metric-compatible free face rather
    // than let the font matcher fall back to the much wider default sans-serif, so texts fit
    // their designed boxes; resolving it here also spares the matcher its fallback search.
    static QHash<QString, QString> resolved;
    const auto it = resolved.constFind(family);
    if (it != resolved.cend())
        return *it;

    // The installed families, read once: QFontDatabase::hasFamily would run the system's
    // font substitution rules for every name asked.
    static const QStringList families = QFontDatabase::families();
    const auto installed = [](const QString& name) {
        return families.contains(name, Qt::CaseInsensitive);
    };
    QString chosen = family;
    static const QStringList windowsFaces{"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2",
                                          "Tahoma"};
    if (windowsFaces.contains(family, Qt::CaseInsensitive) && !installed(family)) {
        for (const char* standIn : {"Liberation Sans", "Arimo", "Arial"}) {
            if (installed(QString::fromLatin1(standIn))) {
                chosen = QString::fromLatin1(standIn);
                break;
            }
        }
    }
    resolved.insert(family, chosen);
    return chosen;
}

namespace {

// Makes a keyboard menu's first entry current once the popup is open: opening it tells
// assistive technology that the window it belongs to is active, which a screen reader would
// speak after the entry. A key typed before then makes it current first, so that the key
// acts on it as on a menu that had it; an entry already current (the pointer's) stays.
class FirstEntry : public QObject {
public:
    FirstEntry(QMenu* menu, QAction* entry) : QObject(menu), menu_(menu), entry_(entry)
    {
        menu->installEventFilter(this);
        QTimer::singleShot(0, this, &FirstEntry::choose);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == menu_ && event->type() == QEvent::KeyPress)
            choose();
        return false;
    }

private:
    void choose()
    {
        if (!menu_->activeAction())
            menu_->setActiveAction(entry_);
        // Gone, it filters no more.
        deleteLater();
    }

    QMenu* menu_;
    QAction* entry_;
};

}  // namespace

void PopUp(QMenu* menu, const QPoint& at, QContextMenuEvent::Reason reason)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setLayoutDirection(QLocale().textDirection());
    menu->popup(at);
    if (reason != QContextMenuEvent::Keyboard)
        return;
    const QList<QAction*> entries = menu->actions();
    const auto first = std::find_if(entries.cbegin(), entries.cend(), [](const QAction* a) {
        return a->isEnabled() && a->isVisible() && !a->isSeparator();
    });
    if (first != entries.cend())
        new FirstEntry(menu, *first);
}

}  // namespace layer
