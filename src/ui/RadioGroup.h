#pragma once
// Radio buttons that form one tab stop: the cursor keys move the choice
// (and leave it to the dialog at either end), a click picks the option
// under the pointer.
#include <string>
#include <vector>

#include "ui/Widget.h"

class cUiRadioGroup : public cUiWidget {
public:
    struct sOption {
        std::string szText;  // UTF-8
        sUiRect rect;        // inside the panel
    };
    // rect: the group's bounds (clicks inside it reach the group).
    cUiRadioGroup(int nId, const sUiRect& rect, std::vector<sOption> options, int nSelected = 0);

    bool TakesFocus() const override { return Enabled() && !m_Options.empty(); }
    void Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const override;
    bool OnKey(const sUiEvent& event) override;
    eUiActivation Activate() override { return eUiActivation::Done; }
    eUiActivation OnClick(int x, int y, int nClicks) override;

    int Selected() const { return m_nSelected; }
    void SetSelected(int n);

private:
    std::vector<sOption> m_Options;
    int m_nSelected;
};
