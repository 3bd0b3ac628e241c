/*
 * Owns the stage's live objects and keeps ids, groups and cross-references consistent as they come
 * and go. The hero lives apart from m_lstChara under kHeroId. Adds number objects from per-kind
 * counters, and removals mark objects and drop references until CompactLists destroys them. Any
 * change to the character list resets the cached block-character list, so BlockCharas rebuilds it
 * on its next call.
 */
#include "stage/StageWorld.h"

#include "data/WorldData.h"

cChara* cStageWorld::FindChara(int id) const {
    // The hero is not in the character list, so its id is checked first.
    if (id == kHeroId) return m_pHero.get();
    return m_lstChara.Find(id);
}

void cStageWorld::RemoveChara(cChara& chara) {
    // The hero is never removed, and a second call for the same character does nothing.
    if (&chara == m_pHero.get() || chara.m_bRemoved) return;
    for (auto& group : m_alstCharaGroup) group.Remove(chara);
    const int id = chara.m_nId;
    // Every link naming the removed id is reset to kNoObject, and its hit-by and targeted-by
    // entries are erased, on the hero and on every character.
    auto dropReferences = [id](cChara& other) {
        for (int* link : {&other.m_nRiddenBy, &other.m_nPlatform, &other.m_nCreator, &other.m_nTarget})
            if (*link == id) *link = kNoObject;
        std::erase_if(other.m_lstHitBy, [id](const auto& entry) { return entry.first == id; });
        std::erase(other.m_anTargetedBy, id);
    };
    if (m_pHero) dropReferences(*m_pHero);
    m_lstChara.ForEach(dropReferences);
    m_lstShot.ForEach([id](cShot& shot) {
        if (shot.m_nOwner == id) shot.m_nOwner = kNoObject;
        std::erase(shot.m_anHitChara, id);
    });
    // The character leaves the list last, after every reference to it is gone.
    m_lstChara.Remove(chara);
}

void cStageWorld::ForgetCreator(int id) {
    m_lstChara.ForEach([id](cChara& other) {
        if (other.m_nCreator == id) other.m_nCreator = kNoObject;
    });
    m_lstShot.ForEach([id](cShot& shot) {
        if (shot.m_nOwner == id) shot.m_nOwner = kNoObject;
    });
}

void cStageWorld::RemoveItem(cItem& item) {
    if (item.m_bRemoved) return;
    m_lstItem.Remove(item);
}

void cStageWorld::RemoveShot(cShot& shot) {
    if (shot.m_bRemoved) return;
    // A shot's group is fixed when it is made: it is only in that one.
    m_alstShotGroup[size_t(shot.m_nGroup & 7)].Remove(shot);
    m_lstShot.Remove(shot);
}

cChara& cStageWorld::AddChara(std::unique_ptr<cChara> chara) {
    // The counter is raised first, so ids start at 1 after SetStage zeroes it.
    chara->m_nId = ++m_nNextCharaId;
    cChara& added = m_lstChara.Add(std::move(chara));
    // The cached block-character list is stale once a character joins.
    m_bBlockCharasTaken = false;
    return added;
}

cBlockRecord& cStageWorld::SummonedBlock(int nPalette, int nIndex, const cBlockRecord& entry) {
    // A stage-palette entry in range is returned itself. Any other request gets one world copy per
    // index: try_emplace keeps the first copy, so later entries passed for that index are ignored.
    if (nPalette == 1 && m_Stage.m_Palette.m_aBlock.InRange(nIndex))
        return m_Stage.m_Palette.m_aBlock.Items()[size_t(nIndex)];
    return m_mapCommonBlock.try_emplace(nIndex, entry).first->second;
}

void cStageWorld::JoinPendingCharas() {
    std::vector<std::unique_ptr<cChara>> pending;
    // The pending list is swapped out first, so the member is empty while the characters join.
    pending.swap(m_lstPendingChara);
    for (std::unique_ptr<cChara>& chara : pending) {
        cChara& added = AddChara(std::move(chara));
        m_alstCharaGroup[size_t(added.m_nGroup)].Add(added);
    }
}

cItem& cStageWorld::AddItem(std::unique_ptr<cItem> item) {
    item->m_nId = ++m_nNextItemId;
    return m_lstItem.Add(std::move(item));
}

cShot& cStageWorld::AddShot(std::unique_ptr<cShot> shot) {
    shot->m_nId = ++m_nNextShotId;
    cShot& added = m_lstShot.Add(std::move(shot));
    // The group index is masked to 0..7, as in RemoveShot.
    m_alstShotGroup[size_t(added.m_nGroup & 7)].Add(added);
    return added;
}

void cStageWorld::CompactLists() {
    m_bBlockCharasTaken = false;
    m_lstChara.Compact();
    m_lstItem.Compact();
    m_lstShot.Compact();
    for (auto& group : m_alstCharaGroup) group.Compact();
    for (auto& group : m_alstShotGroup) group.Compact();
}

void cStageWorld::ClearObjects() {
    m_bBlockCharasTaken = false;
    for (auto& group : m_alstCharaGroup) group.Clear();
    for (auto& group : m_alstShotGroup) group.Clear();
    m_lstShot.Clear();
    m_lstChara.Clear();
    m_lstItem.Clear();
    m_lstEffect.clear();
    m_lstMessage.clear();
    m_lstPicture.clear();
    m_lstPendingChara.clear();
    m_pHero.reset();
}

const std::vector<cChara*>& cStageWorld::TakeBlockCharas() {
    // Rebuilt from the whole list, in list order.
    m_apBlockChara.clear();
    m_lstChara.ForEach([this](cChara& chara) {
        if (!chara.m_bBlockChara) return;
        m_apBlockChara.push_back(&chara);
        chara.m_bBoxWatched = true;
    });
    m_bBlockCharasTaken = true;
    // The index was built over the old list, so it is dropped.
    m_BlockCharaIndex.Forget();
    return m_apBlockChara;
}

sBox cStageWorld::ViewBox() const {
    const cScrollAxis& h = m_Scroll[0];
    const cScrollAxis& v = m_Scroll[1];
    // Inclusive bounds: position 100 with a 640-dot view gives 100 to 739.
    return {h.m_dPos, v.m_dPos, h.m_dPos + h.m_nView - 1, v.m_dPos + v.m_nView - 1};
}

void cStageWorld::ApplyAutoScroll(int nAxis, bool bOn) {
    (nAxis == 0 ? m_Stage.m_bAutoScrollX : m_Stage.m_bAutoScrollY) = bOn ? 1 : 0;
    const int speed = nAxis == 0 ? m_Stage.m_nAutoSpeedX : m_Stage.m_nAutoSpeedY;
    m_Scroll[size_t(nAxis)].SetAutoScroll(bOn, speed, SubSteps());
}

void cStageWorld::UpdateScreenBox(cChara& chara) const {
    if (chara.m_bScreenLock) {
        // Held at its screen point: wherever it moved, it goes back there.
        chara.m_dX = m_Scroll[0].m_dPos + chara.m_dLockX;
        chara.m_dY = m_Scroll[1].m_dPos + chara.m_dLockY;
        chara.UpdateBoxes();
    }
    // With X 200, draw offset 8 and scroll 100, the box starts at 92 on screen.
    const double left = chara.m_dX - chara.m_nDrawOffsetX - m_Scroll[0].m_dPos;
    const double top = chara.m_dY - chara.m_nDrawOffsetY - m_Scroll[1].m_dPos;
    chara.m_ScreenBox = {left, top, left + chara.m_nWidth + chara.m_nDrawOffsetX - 1,
                         top + chara.m_nHeight + chara.m_nDrawOffsetY - 1};
}

const cItemRecord* cStageWorld::PaletteItem(int nPalette, int nIndex) const {
    const cVector<cItemRecord>* items = nPalette == 1   ? &CommonPalette().m_Palette.m_aItem
                                        : nPalette == 2 ? &m_Stage.m_Palette.m_aItem
                                                        : nullptr;
    // Entry 0 means none, so it is refused along with other palettes and indexes out of range.
    if (!items || nIndex <= 0 || !items->InRange(nIndex)) return nullptr;
    return &items->Items()[size_t(nIndex)];
}
