#include "flow/Summons.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "core/Saturating.h"
#include "data/CommonPalette.h"
#include "data/SystemData.h"
#include "data/WorldData.h"
#include "flow/FlowScheduler.h"
#include "flow/ShotPatterns.h"
#include "stage/CharaPhysics.h"
#include "stage/CharaShape.h"
#include "stage/StageRules.h"
#include "stage/StageSetup.h"
#include "stage/StageWorld.h"
#include "stage/TerrainContact.h"

namespace {

enum eSummonGroupMode : int { GROUP_OF_ENTRY = 0, GROUP_OF_OWNER = 1, GROUP_GIVEN = 2 };

// The entry of the summon's palette (0 common, 1 this stage's), or null.
template <class T>
const T* Entry(const cStageWorld& world, const cEdShot& def, cVector<T> cPalette::*list) {
    const cPalette* palette = def.m_nSummonPalette == 0   ? &CommonPalette().m_Palette
                              : def.m_nSummonPalette == 1 ? &world.m_Stage.m_Palette
                                                          : nullptr;
    if (!palette || !(palette->*list).InRange(def.m_nSummonIndex)) return nullptr;
    return &(palette->*list).Items()[size_t(def.m_nSummonIndex)];
}

int LifetimeOf(const cStageWorld& world, const cEdShot& def) {
    if (!def.m_bLifetimeOn) return kUnlimitedLifetime;
    return Saturated32(int64_t(def.m_nValueB) * 6 * world.SubSteps());
}

// A map cell a block summon changes: under the middle of the object at
// (x, y); outside the runtime map there is none.
class cBlockSummon {
public:
    cBlockSummon(cStageWorld& world, cStageRules& rules, const cEdShot& def, cBlockRecord& entry)
        : w(world), r(rules), m_Def(def), m_Entry(entry) {}

    void At(int x, int y) {
        const long long col = static_cast<long long>(x + 16.5) / kBlockDots;
        const long long row = static_cast<long long>(y + 16.5) / kBlockDots;
        // Only cells of the runtime map: a column past its width would land
        // in the row's padding or the next row, and beyond the last row
        // there is no memory of the map at all.
        const long long columns = w.m_Stage.m_nWidth + 2 * kMapMarginBlocks;
        if (col < 0 || row < 0 || col >= columns || row >= w.m_Map.Rows()) return;
        const size_t index = size_t((row << w.m_Map.Shift()) + col);
        cMapCell& cell = w.m_Map.Cell(index);
        if (Guarded(cell)) return;
        bool place = false;
        switch (m_Def.m_nBlockOp) {
        case BLOCK_PLACE: place = true; break;
        case BLOCK_ERASE: break;
        case BLOCK_TOGGLE:
            if (std::find(m_aChanged.begin(), m_aChanged.end(), index) != m_aChanged.end()) return;
            place = !Present(cell);
            break;
        default: return;
        }
        const cMapCell before = cell;
        if (place)
            PlaceEntry(cell, int(col), int(row));
        else
            cell = cMapCell();
        cell.m_bCondMet = false;
        cell.m_bChanged = true;
        if (place && GivesWay(cell, int(col), int(row))) {
            cell = before;
            return;
        }
        m_aChanged.push_back(index);
    }

private:
    // A block there now: drawn, and its appearance conditions hold.
    bool Present(cMapCell& cell) const {
        if (cell.m_nGraphicNo == 0) return false;
        if (!cell.HasConditions() || (cell.m_bCondOnce && cell.m_bCondMet)) return true;
        cChara* hero = w.m_pHero.get();
        return hero && r.CheckConditions(w, cell.m_pBlock->m_aCondition, cell.m_nCondMode, *hero);
    }

    // A block that must not be overwritten; unless the project protects
    // such blocks always, only while it is there.
    bool Guarded(cMapCell& cell) const {
        if (!cell.m_pBlock || !cell.m_pBlock->m_bNoOverwrite) return false;
        return SystemData().m_nSetting37 != 0 || Present(cell);
    }

    // The cell becomes a copy of the entry, filled the way the map fills a
    // placed block; it keeps pointing at the entry (the stage's own, or the
    // world's copy of a common one) for its conditions and picture.
    void PlaceEntry(cMapCell& cell, int col, int row) {
        cBlockRecord placed = m_Entry;
        placed.m_nX = int16_t(col - kMapMarginBlocks);
        placed.m_nY = int16_t(row - kMapMarginBlocks);
        w.m_Map.Place(placed);
        cell.m_pBlock = &m_Entry;
    }

    // Heroes, then characters, that the new block would catch get a short
    // grace against being crushed by it; with heroBlocks (charaBlocks) the
    // first hero (character) caught makes the block give way: true.
    bool GivesWay(cMapCell& cell, int col, int row) {
        const double left = col * kBlockDots, top = row * kBlockDots;
        const sBox area{left, top, left + kBlockDots - 0.1, top + kBlockDots - 0.1};
        auto caught = [&](cChara& chara) {
            const sBox body{chara.m_dX, chara.m_dY, chara.m_dX2, chara.m_dY2};
            if (!body.Overlaps(area) || HitKind(w, r, cell, chara.m_nGroup) == 0) return false;
            chara.m_nFlyGrace = 2;
            return true;
        };
        if (cPlayer* hero = w.m_pHero.get(); hero && hero->Alive() && caught(*hero) && m_Def.m_bHeroBlocks)
            return true;
        for (size_t i = 0; i < w.m_lstChara.Slots(); ++i) {
            cChara* chara = w.m_lstChara.Slot(i);
            if (chara && chara->m_bActive && chara->Alive() && caught(*chara) && m_Def.m_bCharaBlocks) return true;
        }
        return false;
    }

    cStageWorld& w;
    cStageRules& r;
    const cEdShot& m_Def;
    cBlockRecord& m_Entry;
    std::vector<size_t> m_aChanged;  // cells this execution changed (toggling)
};

// A character made from its entry the way the stage's own are, facing the
// summoner's way (or the other), its body in the pattern's cell.
std::unique_ptr<cChara> MakeChara(const cStageWorld& world, const cChara& owner, const cEdShot& def,
                                  const cCharaRecord& entry, const sEmission& at) {
    auto chara = std::make_unique<cNpc>();
    InitChara(*chara, entry, def.m_nSummonIndex, world.m_Stage);
    const int group = def.m_nSummonGroupMode == GROUP_OF_OWNER ? owner.m_nGroup
                      : def.m_nSummonGroupMode == GROUP_GIVEN  ? def.m_nSummonGroup
                                                               : entry.m_nGroup;
    chara->m_nGroup = group & 7;
    const int facing = owner.m_nDir == 1 ? 1 : 0;
    chara->m_nDir = def.m_bSummonReverse ? 1 - facing : facing;
    chara->m_dX = at.nX + chara->m_nDrawOffsetX;
    chara->m_dY = at.nY + chara->m_nDrawOffsetY;
    chara->UpdateBoxes();
    chara->NotePlacement();
    chara->m_nCreator = owner.m_nId;
    chara->m_nLifetime = LifetimeOf(world, def);
    return chara;
}

std::unique_ptr<cItem> SummonedItem(const cStageWorld& world, const cEdShot& def, const cItemRecord& entry,
                                    const sEmission& at) {
    std::unique_ptr<cItem> item = MakeItem(entry, world.m_Stage);
    item->m_dX = at.nX;
    item->m_dY = at.nY;
    item->UpdateBoxes();
    item->m_nLifetime = LifetimeOf(world, def);
    return item;
}

std::vector<sEmission> Layout(cStageWorld& world, cChara& owner, int nInputDir, const cEdShot& def, int nSize) {
    sPatternStep step = BeginVolley(world, owner, nInputDir, def, nSize, nSize, 1.0);
    std::vector<sEmission> placed;
    PlacePattern(step, placed);
    return placed;
}

}  // namespace

bool EmitSummon(cStageWorld& world, cStageRules& rules, cChara& owner, int nInputDir, const cEdShot& def,
                eSummonKind kind) {
    switch (kind) {
    case SUMMON_BLOCK: {
        const cBlockRecord* entry = Entry(world, def, &cPalette::m_aBlock);
        if (!entry) return false;
        cBlockSummon summon(world, rules, def, world.SummonedBlock(def.m_nSummonPalette, def.m_nSummonIndex, *entry));
        for (const sEmission& at : Layout(world, owner, nInputDir, def, kBlockDots)) summon.At(at.nX, at.nY);
        return true;
    }
    case SUMMON_CHARA: {
        const cCharaRecord* entry = Entry(world, def, &cPalette::m_aChara);
        if (!entry || entry->m_bComputer != 1) return false;
        const int size = kBlockDots * std::max<int>(1, entry->m_nGiant);
        for (const sEmission& at : Layout(world, owner, nInputDir, def, size)) {
            std::unique_ptr<cChara> chara = MakeChara(world, owner, def, *entry, at);
            AddFlows(world, *chara, chara->m_Record.m_aFlow, chara->m_nDir, false, -1);
            world.m_lstPendingChara.push_back(std::move(chara));
        }
        return true;
    }
    case SUMMON_ITEM: {
        const cItemRecord* entry = Entry(world, def, &cPalette::m_aItem);
        if (!entry) return false;
        const int size = kBlockDots * std::max<int>(1, entry->m_nGiant);
        for (const sEmission& at : Layout(world, owner, nInputDir, def, size)) world.AddItem(SummonedItem(world, def, *entry, at));
        return true;
    }
    }
    return false;
}
