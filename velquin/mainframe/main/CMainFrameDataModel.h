#pragma once

#include "bases/CPTUIDataModelBase.h"
#include "mainframe/main/IPTMainFrameDataModel.h"

// The main-frame data model (the registry's second model). Its values live
// for the process; they are read from the user's "client.config" on
// notification 267 and written back on notification 18.
class CMainFrameDataModel : public IPTMainFrameDataModel, public CPTUIDataModelBase {
public:
    void SetLayoutMode(int mode) override;
    int GetLayoutMode() override { return layoutMode_; }
    void SetCurrentPage(int page) override;
    int GetCurrentPage() override { return currentPage_; }
    int GetPreviousPage() override { return previousPage_; }
    void SetFrameRect(const RECT& rect, int wide) override { (wide ? wideRect_ : narrowRect_) = rect; }
    bool GetFrameRect(RECT& rect, int wide) override;
    void LoadSettings() override;
    void SaveSettings() override;
    void SetText(const Cmm::CStringT<wchar_t>& text) override { text_ = text; }
    Cmm::CStringT<wchar_t> GetText() override { return text_; }
    void SetRestrictedApplied(int flag) override { restrictedApplied_ = flag; }
    int GetRestrictedApplied() override { return restrictedApplied_; }

    // The same on an explicit settings file (tests use a user of their own).
    void LoadSettingsFrom(const Cmm::CStringT<wchar_t>& path);
    void SaveSettingsTo(const Cmm::CStringT<wchar_t>& path);

    // A stored rectangle "left,top,right,bottom": true only when the first
    // four pieces are whole numbers that fit an int (anything else leaves
    // `rect` as it was).
    static bool ParseRectText(const Cmm::CStringT<wchar_t>& text, RECT& rect);

private:
    int currentPage_ = 1;
    int previousPage_ = 1;
    int layoutMode_ = 1;
    int restrictedApplied_ = 0;
    RECT wideRect_ = {};
    RECT narrowRect_ = {};
    Cmm::CStringT<wchar_t> text_;
};
