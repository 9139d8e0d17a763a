// Template texts holding a 100,000-digit field: the text rules alone, the
// marking of a rich edit holding what such a field shows (its start, cut as
// text rows are), and the whole rendering of the field, which includes the
// rich edit's own layout.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "UIlib.h"
#include "chat/messages/template/TemplateRichText.h"
#include "chat/messages/template/TemplateShownText.h"
#include "chat/services/LinkDetection.h"
#include "richedit/CMarkdownUIRichEdit.h"

namespace chatbench {

using WideText = Cmm::CStringT<wchar_t>;

void RunTemplateTextFigures(int runs) {
    const WideText digits(std::wstring(100000, L'7'));
    size_t found = 0;
    const double rules = MedianMs(runs, [&] {
        found = FindLinkRanges(digits + L" ").size() + TemplatePhoneRanges(digits).size();
    });
    printf("template: 100,000 digits, web links and phone numbers found   %9.2f ms (%zu ranges)\n", rules, found);

    DuiLib::CPaintManagerUI pm;
    pm.Init(nullptr);
    auto* edit = new CMarkdownUIRichEdit;
    pm.AttachDialog(edit);
    edit->SetPos({0, 0, 400, 200});
    edit->SetMultiLine(true);
    edit->SetText(ShownTemplateText(digits).c_str());
    const double mark = MedianMs(runs, [&] {
        edit->ClearLinkRanges();
        DetectWebLinks(nullptr, edit);
        DetectPhoneNumbers(edit);
    });
    printf("template: rich edit showing 100,000 digits, links marked      %9.2f ms\n", mark);
    const double fit = MedianMs(runs, [&] { FitRichEditToWidth(edit, 400); });
    printf("template: that edit, placed, fitted to its width              %9.2f ms\n", fit);
    // A row fits its edits to the column: another width than the edit's, so
    // the edit is told its rectangle again after the measure.
    const double refit = MedianMs(runs, [&] { FitRichEditToWidth(edit, 600); });
    printf("template: that edit, placed, fitted to a wider column         %9.2f ms\n", refit);

    for (int length : {10000, 100000}) {
        const std::vector<TemplateTextRun> field(1, [&] {
            TemplateTextRun run;
            run.text = WideText(std::wstring(static_cast<size_t>(length), L'7'));
            return run;
        }());
        const double render = MedianMs(runs, [&] {
            edit->SetText(L"");
            edit->ClearLinkRanges();
            RenderTemplateTextRuns(nullptr, nullptr, edit, field, nullptr);
        });
        printf("template: %6d-digit field rendered (rich edit layout incl.) %9.2f ms\n", length, render);
    }
}

}  // namespace chatbench
