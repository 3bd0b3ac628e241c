// Any bytes as a line of code and a message text, run against a small
// stage: the hero, the owner and its target, a seeded generator, message
// boxes recorded. Evaluation and substitution never fault, and every
// variable and member the code can write stays in its range.
#include <cstdint>
#include <string>
#include <string_view>

#include "../tests/stage/StageFixture.h"
#include "../tests/support/FakeAppServices.h"
#include "FuzzCheck.h"
#include "data/Progress.h"
#include "flow/CharaStatus.h"
#include "flow/Expression.h"
#include "flow/VariableText.h"

namespace {

struct sRangeCheck {
    int nStatus;
    int nVarIndex;
    sValueRange range;
};

// What assignments keep each writable member in; HP and SP are checked
// against the maximum.
constexpr sRangeCheck kChecks[] = {
    {STATUS_CHARA_VAR, 1, kVariableRange}, {STATUS_CHARA_VAR, 8, kVariableRange},
    {STATUS_MAX_HP, 0, {1, 999999}},       {STATUS_MAX_SP, 0, {1, 999999}},
    {STATUS_CHARA_ID, 0, {0, 99}},         {STATUS_Z, 0, {0, 7}},
    {STATUS_MARK, 0, {0, 119}},            {STATUS_SIGHT, 0, {0, 40}},
    {STATUS_POWER, 0, kVariableRange},     {STATUS_IMPACT, 0, {-20, 20}},
    {STATUS_DEFENCE, 0, {0, 999999}},      {STATUS_IMPACT_RESIST, 0, {0, 20}},
    {STATUS_STOP_EASE, 0, {0, 200}},       {STATUS_SCORE, 0, kVariableRange},
};

bool InRange(int64_t value, sValueRange range) { return value >= range.nMin && value <= range.nMax; }

void CheckChara(const cChara& chara) {
    for (const sRangeCheck& check : kChecks)
        Require(InRange(ReadCharaStatus(chara, check.nStatus, check.nVarIndex), check.range));
    Require(InRange(chara.m_nHP, {0, chara.m_nMaxHP}));
    Require(InRange(chara.m_nSP, {0, chara.m_nMaxSP}));
}

void CheckWorld(const cStageWorld& world, const cChara& owner, const cChara& target) {
    for (int32_t value : world.m_Progress.m_anVar) Require(InRange(value, kVariableRange));
    for (int32_t value : world.m_anStageVar) Require(InRange(value, kVariableRange));
    for (int which = 0; which < kSystemValueCount; ++which) {
        if (which == SYSTEM_LIVES && SystemValueUnlimited(world, which)) continue;
        Require(InRange(ReadSystemValue(world, which), SystemValueRange(which)));
    }
    CheckChara(*world.m_pHero);
    CheckChara(owner);
    CheckChara(target);
}

cStageData FuzzStage() {
    cStageData data = MakeStage(20, 10, 2, 5);
    AddChara(data, 6, 5);
    AddChara(data, 9, 5);
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte: bit 0 the owner has a target, bit 1 unlimited lives.
    // The rest: the code, a zero byte, the message text.
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = rest.find('\0');
    const std::string_view code = rest.substr(0, split);
    const std::string_view text = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);

    cFakeAppServices app;
    cTestStage stage(FuzzStage());
    stage.progress.ResetRecord();
    Require(stage.SetUp());
    cStageWorld& world = stage.world;
    world.m_Random.Seed(7);
    world.m_Progress.m_nLivesLeft = (data[0] & 2) ? kInfiniteLives : 3;
    cChara& owner = *world.m_lstChara.Slot(0);
    cChara& target = *world.m_lstChara.Slot(1);
    for (cChara* chara : {static_cast<cChara*>(world.m_pHero.get()), &owner, &target}) {
        chara->m_nMaxHP = chara->m_nMaxSP = 100;
        chara->m_nHP = chara->m_nSP = 50;
    }
    if (data[0] & 1) owner.m_nTarget = target.m_nId;
    CheckWorld(world, owner, target);

    RunCode(world, code, owner);
    CheckWorld(world, owner, target);

    const std::string shown = SubstituteVariables(world, text);
    if (text.find('#') == std::string_view::npos) Require(shown == text);
    return 0;
}
