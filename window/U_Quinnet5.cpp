#include "U_Quinnet5.h"

#include "application.h"
#include "emirp_search.h"

QPointer<TForm1> Form1;

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setupUi(this);
}

void TForm1::SearchBtnClick()
{
    HandleEvent([this] {
        ListBox1->Clear();
        emirp::FindEmirps(UpDown1->Position(), ListBox1->Items());
    });
}
