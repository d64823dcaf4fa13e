// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>
#include <cstring>

namespace {

// The layer's one word of its own, the list menu's Copy All, in the languages Qt's
// translations cover, kept here rather than in Qt's message files so that building needs
// no translation tools for it. A language with regions falls back to its own name (pt_BR
// to pt) where no region is listed.
constexpr const char* kContext = "TListBox";
constexpr const char* kCopyAll = "Copy &All";
struct Word {
    const char* language;  // as QLocale names it: de, zh_CN
    const char* translation;
};
// One language a line:
// clang-format off
constexpr std::array kWords{
    Word{"ar", "انسخ ال&كل"},
    Word{"bg", "Копиране на &всичко"},
    Word{"ca", "Copia-ho &tot"},
    Word{"cs", "Kopírovat &vše"},
    Word{"da", "Kopiér &alt"},
    Word{"de", "&Alles kopieren"},
    Word{"es", "Copiar &todo"},
    Word{"fa", "کپی &همه"},
    Word{"fi", "Kopioi k&aikki"},
    Word{"fr", "Copier &tout"},
    Word{"he", "העתק ה&כל"},
    Word{"hr", "Kopiraj &sve"},
    Word{"hu", "&Összes másolása"},
    Word{"it", "Copia &tutto"},
    Word{"ja", "すべてコピー(&A)"},
    Word{"ko", "모두 복사(&A)"},
    Word{"lv", "Kopēt &visu"},
    Word{"nl", "&Alles kopiëren"},
    Word{"nn", "Kopier &alt"},
    Word{"pl", "Skopiuj &wszystko"},
    Word{"pt", "Copiar &tudo"},
    Word{"ru", "Копировать &всё"},
    Word{"sk", "Kopírovať &všetko"},
    Word{"tr", "&Tümünü Kopyala"},
    Word{"uk", "Копіювати &все"},
    Word{"zh_CN", "全部复制(&A)"},
    Word{"zh_TW", "全部複製(&A)"},
};
// clang-format on

class LayerTranslator final : public QTranslator {
public:
    explicit LayerTranslator(QObject* parent) : QTranslator(parent)
    {
        // The user's first language that has the word, most particular first (pt_BR, pt).
        for (QString name : QLocale().uiLanguages()) {
            name.replace('-', '_');
            for (; !name.isEmpty(); name = name.section('_', 0, -2)) {
                for (const Word& w : kWords)
                    if (name == QLatin1String(w.language))
                        language_ = w.language;
                if (language_)
                    return;
            }
        }
    }

    bool isEmpty() const override { return !language_; }

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int) const override
    {
        // qtTrId asks with no context.
        if (!language_ || disambiguation || !context || !source || std::strcmp(context, kContext) ||
            std::strcmp(source, kCopyAll))
            return {};
        for (const Word& w : kWords)
            if (w.language == language_)
                return QString::fromUtf8(w.translation);
        return {};
    }

private:
    const char* language_ = nullptr;
};

}  // namespace

void InstallTranslations(QCoreApplication& application)
{
    auto* qt = new QTranslator(&application);
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    auto* layer = new LayerTranslator(&application);
    if (!layer->isEmpty())
        QCoreApplication::installTranslator(layer);
    else
        delete layer;
}
