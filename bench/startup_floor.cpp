// The floor Qt itself sets: the same window built with plain Qt Widgets calls, with the
// same kinds of control at the same places, the same texts and fonts, and the same picture
// read from its file; no control layer, no layout file, no resources, no search.
#include "first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed first, as widgets must be. The controls
    // below are allocated with the window as parent, and it deletes them.
    QWidget window;
    window.setWindowTitle("Quinnet #5");
    window.resize(688, 453);
    // Sizes are in pixels, not points, so text keeps its proportion to the fixed geometry whatever
    // the screen's font resolution.
    const auto font = [](int pixels, bool bold) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(pixels);
        f.setBold(bold);
        return f;
    };
    // Controls given no font of their own, such as the list and the status bar's label, inherit
    // this one.
    window.setFont(font(11, false));

    auto* button = new QPushButton(" Search ", &window);
    button->setGeometry(328, 336, 105, 25);
    button->setFont(font(16, false));
    auto* edit = new QLineEdit("2", &window);
    edit->setGeometry(328, 280, 25, 28);
    edit->setFont(font(16, true));
    auto* question = new QLabel("How many digits in the \"emirp\" we are searching for?", &window);
    question->setGeometry(328, 200, 169, 65);
    question->setWordWrap(true);
    question->setFont(font(16, false));
    // The two arrows stand flush against the edit box: x is 328 + 25 = 353, and their heights of
    // 14 add up to its 28.
    auto* up = new QToolButton(&window);
    up->setArrowType(Qt::UpArrow);
    up->setGeometry(353, 280, 24, 14);
    auto* down = new QToolButton(&window);
    down->setArrowType(Qt::DownArrow);
    down->setGeometry(353, 294, 24, 14);
    auto* list = new QListWidget(&window);
    list->setGeometry(520, 48, 153, 369);
    auto* heading = new QLabel("The first 100", &window);
    heading->setGeometry(520, 24, 88, 20);
    heading->setFont(font(16, false));
    auto* memo = new QPlainTextEdit(&window);
    memo->setGeometry(16, 24, 273, 337);
    memo->setFont(font(16, true));
    // Changes a copy of the memo's own palette, so colours other than Base, the background behind
    // the text, stay as they were.
    QPalette yellow = memo->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    memo->setPalette(yellow);
    memo->setPlainText("An \"emirp\"  (\"prime\" spelled \nbackwards),   is a prime number \n"
                       "which forms a different prime \nwhen its digits are reversed.\n\n"
                       "A prime number is a integer with \nno exact integer divisors\n"
                       "except 1 and the number itself.\n\nThe text on the back of our next\n"
                       " Quinnet will say \"The smallest \n3-digit emirp\"\n\n"
                       "What number should we place on \nthe front? \n\n");
    // Placed by hand, as a plain QWidget has no status bar area: 434 + 19 = 453, the window's
    // bottom edge.
    auto* status = new QStatusBar(&window);
    status->setGeometry(0, 434, 688, 19);
    auto* credit =
        new QLabel(QString::fromUtf8("Quinnet #5 · an emirp puzzle, answered by search"));
    credit->setAlignment(Qt::AlignCenter);
    // Stretch 1 gives the label the bar's spare width; without it, centring would act only within
    // the label's own size.
    status->addWidget(credit, 1);
    auto* image = new QLabel(&window);
    image->setGeometry(328, 24, 137, 137);
    image->setPixmap(QPixmap(QStringLiteral(QUINNET_PICTURE_FILE)));

    // Installed before show, so the first paint can't be missed. The probe is also a child of the
    // window, but being declared later it is destroyed earlier and leaves the window's child list,
    // so it is not deleted twice.
    FirstPaint probe(&window, ReportStartAndQuit);
    window.show();
    return app.exec();
}
