// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "U_Quinnet5.h"

#include "application.h"
#include "emirp_search.h"

QPointer<TForm1> Form1;

namespace {

// Hands the search's lines to a list box as they are found.
class ItemsSink final : public emirp::LineSink {
public:
    explicit ItemsSink(TStrings& items) : items_(items) {}
    void Add(std::string_view line) override
    {
        items_.Add(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }

private:
    TStrings& items_;
};

}  // namespace

void TForm1::SearchBtnClick()
{
    HandleEvent([this] {
        // Needed because the search only appends; if it throws, the list stays empty.
        ListBox1->Clear();
        ItemsSink sink(ListBox1->Items());
        emirp::FindEmirps(UpDown1->SettlePosition(), sink);
    });
}
