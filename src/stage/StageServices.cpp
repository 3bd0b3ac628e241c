/*
 * Keeps the one stage-services pointer, which starts at a silent implementation and goes back to
 * it when null is passed; the silent one plays nothing but remembers the last music number, so
 * StageMusicNow can answer.
 */
#include "stage/StageServices.h"

namespace {

class cSilentStageServices : public cStageServices {
public:
    void PlaySystemSound(int) override {}
    void PlayStageMusic(int nBgm, bool) override { m_nBgm = nBgm; }
    int StageMusicNow() const override { return m_nBgm; }
    void ForgetSceneMusic() override {}

private:
    int m_nBgm = 0;
};

cSilentStageServices g_Silent;
cStageServices* g_pServices = &g_Silent;

}  // namespace

cStageServices& StageServices() { return *g_pServices; }
void SetStageServices(cStageServices* services) { g_pServices = services ? services : &g_Silent; }
