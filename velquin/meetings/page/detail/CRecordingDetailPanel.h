#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"

class CRecordingDetailDataSource;
class CRecordingDetailEventHandler;

// The recording detail pane of the meetings page (layout 367, view id 9):
// one recording's topic, time, path and buttons, or an empty state. A
// passive view. UI thread only.
class CRecordingDetailPanel : public CPTUIViewBase, public DuiLib::CContainerUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kLayout = 367;
    static constexpr int kViewId = 9;
    enum Button : int {
        kButtonOpen = 14,
        kButtonPlay = 15,
        kButtonPlayAudio = 16,
        kButtonDelete = 17,
    };

    CRecordingDetailPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CRecordingDetailPanel() override;

    LPCTSTR GetClass() const override { return L"RecordingDetailPanel"; }
    void DoInit() override;

    void ShowContent(bool visible, bool noRecording);
    void SetButtonVisible(int number, bool visible);
    void SetButtonText(int number, const Text& text);
    void SetOpenButtonRole(const Text& role);
    // The accessible name of "detail_recording_open".
    void SetOpenButtonName(const Text& name);
    // The labels the controller writes directly.
    void SetTopic(const Text& text);
    void SetTime(const Text& text);
    void SetPath(const Text& text);

    DuiLib::CControlUI* Find(const wchar_t* name) const;

private:
    DuiLib::CControlUI* ButtonByNumber(int number) const;
    bool OnControlNotify(void* param);
    bool OnSizeEvent(void* param);
    void Hook();
    void Unhook();

    CRecordingDetailEventHandler* handler_ = nullptr;
    CRecordingDetailDataSource* source_ = nullptr;
    bool hooked_ = false;
};
