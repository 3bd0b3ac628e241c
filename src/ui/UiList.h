#pragma once
// A list of one-line entries with a scroll bar: the cursor keys move the
// selection (and leave it to the dialog at either end), Page Up/Down move by
// a page, Home/End to the ends, a letter or digit jumps to the next entry
// starting with it; a click selects, a double-click or Space presses the
// dialog's default button, the wheel scrolls.
#include <string>
#include <vector>

#include "ui/Widget.h"

class cUiList : public cUiWidget {
public:
    static constexpr int kRowHeight = 18;
    static constexpr int kScrollBarWidth = 14;
    static constexpr int kWheelRows = 3;

    cUiList(int nId, const sUiRect& rect) : cUiWidget(nId, rect) {}

    bool TakesFocus() const override { return Enabled(); }
    void Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const override;
    bool OnKey(const sUiEvent& event) override;
    eUiActivation Activate() override { return m_Items.empty() ? eUiActivation::None : eUiActivation::PressDefault; }
    eUiActivation OnClick(int x, int y, int nClicks) override;
    bool OnWheel(int nSteps) override;

    // UTF-8 entries; the selection goes to nSelected (-1: none) and is shown.
    void SetItems(std::vector<std::string> items, int nSelected = 0);
    const std::vector<std::string>& Items() const { return m_Items; }
    int Selected() const { return m_nSelected; }
    void Select(int n);
    int Top() const { return m_nTop; }
    int VisibleRows() const { return std::max(1, (Rect().h - 4) / kRowHeight); }

private:
    bool HasScrollBar() const { return int(m_Items.size()) > VisibleRows(); }
    void ScrollTo(int nTop);
    int TypeAhead(char letter) const;

    std::vector<std::string> m_Items;
    int m_nSelected = -1;
    int m_nTop = 0;
};
