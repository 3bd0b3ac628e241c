#pragma once
// The common palette ("data\CommonPalette.cplt4"): block, character and
// item definitions shared by all stages. The loaded palette stays as the
// file gave it; each stage validates a working copy against its own
// palette, so one stage's counts never clamp the palette for the next.
#include "data/StageData.h"

class cCommonPalette : public cRecord {
public:
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;

    // The preparation that does not depend on a stage: none entries, no
    // per-entry link flags, at least two entries per list.
    void PrepareAfterLoad();

    cPalette m_Palette;
};

// The copy a stage plays with: validated against the databases and the
// stage's palette, test-only flows removed unless kept.
cPalette CommonPaletteForStage(const cPalette& pristine, const cDatabase& database, const cPaletteCounts& stage,
                               bool bKeepTestFlows);
