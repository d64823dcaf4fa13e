// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Where the layout puts each control, in the window's own pixels, which no language, scale
// or platform changes: read from the layout itself (QUINNET_FORM_LAYOUT, the .ui file). A
// label that sizes itself to its caption keeps only its corner, and is left out; so is the
// status bar, which follows the window's edges and its font.
#pragma once

#include "controls.h"

#include <QFile>
#include <QFontMetrics>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

struct DesignedGeometry {
    QString control;
    QRect geometry;
};

namespace designed {

struct Control {
    QString name;
    QString kind;
    QRect geometry;
    std::optional<bool> autoSize;  // where the layout says
};

// The form's own controls, as the layout places them.
inline QList<Control> Controls()
{
    QFile file(QStringLiteral(QUINNET_FORM_LAYOUT));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader ui(&file);
    QList<Control> open;
    QList<Control> placed;
    while (!ui.atEnd()) {
        ui.readNext();
        if (ui.isEndElement() && ui.name() == QLatin1String("widget")) {
            const Control c = open.takeLast();
            if (open.size() == 1)
                placed.append(c);
        }
        if (!ui.isStartElement())
            continue;
        if (ui.name() == QLatin1String("widget")) {
            open.append({ui.attributes().value(QLatin1String("name")).toString(),
                         ui.attributes().value(QLatin1String("class")).toString(),
                         {},
                         {}});
            continue;
        }
        if (ui.name() != QLatin1String("property") || open.isEmpty())
            continue;
        const auto property = ui.attributes().value(QLatin1String("name"));
        if (property == QLatin1String("autoSize") && ui.readNextStartElement()) {
            open.last().autoSize = ui.readElementText() == QLatin1String("true");
        } else if (property == QLatin1String("geometry") && ui.readNextStartElement()) {
            int xywh[4] = {};
            for (int& part : xywh) {
                if (ui.readNextStartElement())
                    part = ui.readElementText().toInt();
            }
            open.last().geometry = QRect(xywh[0], xywh[1], xywh[2], xywh[3]);
        }
    }
    return ui.hasError() ? QList<Control>() : placed;
}

}  // namespace designed

// Every control whose place and size the layout fixes: not a label that sizes itself (as a
// label does unless the layout says otherwise), nor the status bar.
inline QList<DesignedGeometry> LayoutGeometry()
{
    const bool labelsSizeThemselves = TLabel().AutoSize();
    QList<DesignedGeometry> fixed;
    for (const designed::Control& c : designed::Controls()) {
        const bool sizesItself =
            c.kind == QLatin1String("TLabel") && c.autoSize.value_or(labelsSizeThemselves);
        if (!sizesItself && c.kind != QLatin1String("TStatusBar"))
            fixed.append({c.name, c.geometry});
    }
    return fixed;
}

// The status bar, along the bottom of FORM at its width: as high as the layout has it, or
// as a line of FONT on its screen with the 3 px above it and 2 below, where that is more.
inline QRect StatusBarGeometry(const QWidget& form, const QFont& font)
{
    int designed = 0;
    for (const designed::Control& c : designed::Controls()) {
        if (c.kind == QLatin1String("TStatusBar"))
            designed = c.geometry.height();
    }
    const int height = std::max(designed, QFontMetrics(font, &form).height() + 5);
    return {0, form.height() - height, form.width(), height};
}
