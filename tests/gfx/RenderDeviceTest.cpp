// Starting and ending the device, presenting, the vertical blank, the
// restores after a (simulated) loss and message boxes over the game.
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "GfxFixture.h"
#include "core/Clock.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SurfaceLock.h"
#include "gfx/VerticalBlank.h"
#include "platform/FrameMailbox.h"

namespace {

const sGfxConfig kD3D32{"Direct3D32", true, 32, true};
const sGfxConfig kDD32{"DirectDraw32", false, 32, false};

TEST(RenderDevice, ModesDepthsAndScreenSurfaces) {
    cTempFolder folder;
    cGfxLog log;
    {
        cGfxScope scope(kD3D32);
        ASSERT_TRUE(scope.Ok());
        ASSERT_NE(DTCon(), nullptr);
        EXPECT_EQ(DDBackBufferSurface()->szSurfaceType, "BackBuffer");
        EXPECT_EQ(DDVirBackBufferSurface()->szSurfaceType, "VirBackBuffer");
        EXPECT_EQ(DDWorkSurface()->szSurfaceType, "WorkSD");
        EXPECT_TRUE(DDWorkSurface()->lpDT->bRenderTarget);
        EXPECT_EQ(DTCon()->nAlphaOp, TOP_SELECTARG1);  // reset after creation
        // A second start releases what the first made: its surfaces lose their parts.
        DDSURFACEDATA sd;
        ASSERT_TRUE(DDCreateSurface(&sd, 8, 8, 0, 0, 0));
        sDisplayParams params;
        params.bUseD3D = false;
        params.nBpp = 16;
        ASSERT_TRUE(DDInit(params));
        EXPECT_EQ(DTCon(), nullptr);
        EXPECT_FALSE(sd.HasParts());
        EXPECT_EQ(DDScreenFormat(), pixelformat::kR5G6B5);
        EXPECT_EQ(DDVirBackBufferSurface(), nullptr);
    }
    // The scope has closed the device; texture mode rejects 8 bits, and the failed start leaves
    // nothing running.
    sDisplayParams params;
    params.bUseD3D = true;
    params.nBpp = 8;  // texture mode has no 8-bit screen
    EXPECT_FALSE(DDInit(params));
    EXPECT_FALSE(DDIsRunning());
    EXPECT_TRUE(log.Has("VSync : 0"));
    EXPECT_TRUE(log.Has("Device HAL-HARD\nX8R8G8B8"));
}

TEST(RenderDevice, StartUpFallsBackToDirectDraw) {
    cTempFolder folder;
    cGfxLog log;
    // A global switch that makes texture mode unavailable; it is turned back on right after the
    // call so later tests still have it.
    DDSetDirect3DAvailable(false);
    sDisplayParams params;
    params.nBpp = 32;
    int fallbacks = 0;
    // The fall-back clears params.bUseD3D, calls the callback once and starts plain surfaces,
    // logging the message checked below.
    EXPECT_TRUE(DDInitWithFallback(params, [&fallbacks] { ++fallbacks; }));
    DDSetDirect3DAvailable(true);
    EXPECT_FALSE(params.bUseD3D);
    EXPECT_EQ(fallbacks, 1);
    EXPECT_EQ(DTCon(), nullptr);
    EXPECT_TRUE(DDIsRunning());
    EXPECT_TRUE(log.Has("ビデオカードがDirectX9をサポートしていません！"));
    // Without a fall-back left, the failure stands.
    params.nBpp = 24;
    EXPECT_FALSE(DDInitWithFallback(params, nullptr));
    EXPECT_TRUE(log.Has("SetDisplayMode Err\nSETDISPLAYMODE_ERR"));
    // No cGfxScope owns the device started above, so it is closed by hand.
    DDUnInit();
}

TEST(RenderDevice, PresentHandsTheConvertedFrameToTheMailbox) {
    for (const sGfxConfig& config : AllGfxConfigs()) {
        cFrameMailbox mailbox;
        cGfxScope scope(config);
        ASSERT_TRUE(scope.Ok());
        // Restarts with the scope's parameters plus the mailbox, so DDFlip hands each presented
        // frame to it.
        sDisplayParams params = DDParams();
        params.lpFrames = &mailbox;
        ASSERT_TRUE(DDInit(params));
        cPaletteEntries palette{};
        palette[3] = {255, 255, 0, 0};
        // Plain 16-bit entries hold channel values of 31, 63, 31 rather than bytes, so yellow is
        // written as 31, 63, 0 there; every configuration then presents 0xFFFFFF00.
        if (!config.bD3D && config.nBpp == 16) palette[3] = {31, 63, 0, 0};
        DDSetPaletteNumbers(palette);
        DDSetScreenPalette(palette);
        DDClearPal(DDBackBufferSurface(), 3);
        EXPECT_TRUE(DDFlip());
        std::vector<uint32_t> frame;
        ASSERT_TRUE(mailbox.TakeIfNew(frame)) << config.szName;
        EXPECT_EQ(frame.front(), 0xFFFFFF00u) << config.szName;
        EXPECT_EQ(frame.back(), 0xFFFFFF00u) << config.szName;
    }
}

// Time moves only when SleepMs is called, starting at 1000 ms, so each release is read as an
// offset from 1000.
class cStepClock final : public cClock {
public:
    uint32_t NowMs() override { return now; }
    void SleepMs(uint32_t ms) override { now += ms; }
    uint32_t now = 1000;
};

TEST(VerticalBlank, ReleasesAtTheSixtyHertzTicks) {
    cStepClock clock;
    cVerticalBlank vblank;
    std::vector<uint32_t> released;
    for (int i = 0; i < 4; ++i) {
        vblank.Wait(clock);
        released.push_back(clock.now - 1000);
    }
    // Ticks follow n * 1000 / 60 truncated: 16.7, 33.3, 50 and 66.7 give 16, 33, 50 and 66.
    EXPECT_EQ(released, (std::vector<uint32_t>{16, 33, 50, 66}));
    clock.now += 40;  // a late frame waits for the next tick after now
    vblank.Wait(clock);
    // Waking at 66 + 40 = 106 has passed tick 6 at 100, so the wait runs to tick 7 at 116.7, read
    // as 116.
    EXPECT_EQ(clock.now - 1000, 116u);
}

TEST(DeviceRestore, TextureModeReloadsFilesAndMarksEmptySurfacesLost) {
    cTempFolder folder;
    cGfxLog log;
    WriteBmp("bmp/Pic.bmp", LetterImage({"RG", "BW"}), 8);
    cGfxScope scope(kD3D32);
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA picture, canvas, kept;
    ASSERT_EQ(DDCreateSurfaceFromFile(&picture, "bmp\\Pic.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT), SURFACE_OK);
    ASSERT_TRUE(DDCreateSurface(&canvas, 4, 4, 1, 0, DTMEMORYTYPE_VIDEO_RT));
    ASSERT_TRUE(DDCreateSurface(&kept, 4, 4, 1, 0, DTMEMORYTYPE_SYSTEM));
    DDClearPal(&canvas, PalNumOf('Y'));
    DDClearPal(&kept, PalNumOf('Y'));
    // Kept to check that the picture's texture keeps its id through the restore.
    const int id = picture.lpDT->nId;

    DDSimulateDeviceLoss();
    EXPECT_FALSE(DDFlip());
    // After a loss presents fail; one reset refusal makes the first restore fail, the next present
    // still fails and the second restore succeeds, as the log sequence below records.
    DDSimulateResetRefusals(1);
    EXPECT_FALSE(RestoreSurface());  // not resettable yet: tried again after the next present
    EXPECT_FALSE(DDFlip());
    EXPECT_TRUE(RestoreSurface());
    EXPECT_TRUE(DDFlip());

    EXPECT_EQ(picture.lpDT->nId, id);
    EXPECT_EQ(picture.bLost, 0);
    // Pixel (1, 1) is the letter W, so white shows the picture was read from its file again.
    EXPECT_EQ(picture.lpDT->pixels.Get(1, 1), 0xFFFFFFFFu);  // reloaded from its file
    EXPECT_EQ(canvas.bLost, 1);                               // its owner must draw it again
    EXPECT_EQ(canvas.lpDT->pixels.Get(0, 0), 0xFFFF00FFu);    // a new render target: the transparent colour
    // The system-memory surface keeps its yellow but is still flagged lost.
    EXPECT_EQ(kept.lpDT->pixels.Get(0, 0), 0xFFFFFF00u);      // system memory survives
    EXPECT_EQ(kept.bLost, 1);
    EXPECT_TRUE(log.Has("Restore In\na-\n復旧失敗…リセット可能な状態ではありません…\nRestore In\na-\na\n"));
    EXPECT_TRUE(log.Has("lpSD->szSurfaceType = OffScreenFromFile lpSD->szFileName = bmp\\Pic.bmp Size = (2,2)"));
    EXPECT_TRUE(log.Has("Restore Out"));
}

TEST(DeviceRestore, PlainSurfacesComeBackBeforeTheNextFrame) {
    cTempFolder folder;
    WriteBmp("bmp/Pic.bmp", LetterImage({"RG", "BW"}), 8);
    cGfxScope scope(kDD32);
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA picture, canvas, kept;
    ASSERT_EQ(DDCreateSurfaceFromFile(&picture, "bmp\\Pic.bmp", 1, 32, DDMEMORYTYPE_VIDEO, 0), SURFACE_OK);
    ASSERT_TRUE(DDCreateSurface(&canvas, 4, 4, 1, DDMEMORYTYPE_VIDEO, 0));
    ASSERT_TRUE(DDCreateSurface(&kept, 4, 4, 1, DDMEMORYTYPE_SYSTEM, 0));
    DDClearPal(&kept, PalNumOf('Y'));
    EXPECT_FALSE(DDIsPrimaryLost());
    DDSimulateDeviceLoss();
    EXPECT_TRUE(DDIsPrimaryLost());
    // The file surface is read again (its R pixel as 0xFF0000, no alpha at 32 plain bits), the
    // video surface that was drawn is flagged lost, and the system-memory one keeps its yellow
    // unflagged.
    EXPECT_TRUE(DDRestore());
    EXPECT_FALSE(DDIsPrimaryLost());
    EXPECT_EQ(picture.lpDDS->pixels.Get(0, 0), 0xFF0000u);
    EXPECT_EQ(picture.bLost, 0);
    EXPECT_EQ(canvas.bLost, 1);
    EXPECT_EQ(kept.bLost, 0);
    EXPECT_EQ(kept.lpDDS->pixels.Get(0, 0), 0xFFFF00u);
    // Texture mode has no such restore, and the other way round.
    EXPECT_TRUE(RestoreSurface());
}

TEST(DDMesBox, SetsTheDeviceAsideInFullScreenOnly) {
    cTempFolder folder;
    cGfxLog log;
    {
        // A full-screen texture device with an open scene: the box closes the scene and runs in
        // dialog mode, which has ended once it returns.
        cGfxScope scope({"Direct3D32Full", true, 32, false});
        DDBeginScene();
        EXPECT_TRUE(DDMesBox("text", "エラー"));
        EXPECT_FALSE(DTCon()->bSceneOpen);
        EXPECT_FALSE(DDInDialogMode());
    }
    cGfxScope scope(kD3D32);  // a window
    DDMesBox("second", "エラー");
    EXPECT_EQ(log.boxes, (std::vector<std::string>{"text", "second"}));
    // cGfxLog records whether dialog mode was on for each box: only the full-screen box set the
    // device aside.
    EXPECT_EQ(log.dialogModeDuringBox, (std::vector<bool>{true, false}));
}

TEST(SurfaceLock, ResolvesAliasesAndRefusesEmptySurfaces) {
    cTempFolder folder;
    cGfxLog log;
    cGfxScope scope(kD3D32);
    DDSURFACEDATA base, alias, empty;
    ASSERT_TRUE(DDCreateSurface(&base, 4, 4, 1, 0, 1));
    // The last argument makes alias share base: it has no parts of its own, and locking it gives
    // base's pixel bits.
    ASSERT_TRUE(DDCreateSurface(&alias, 4, 4, 1, 0, 1, &base));
    EXPECT_FALSE(alias.HasParts());
    DDLOCKEDRECT lock;
    ASSERT_TRUE(DDLockSurface(&alias, lock));
    EXPECT_EQ(lock.lpBits, base.lpDT->pixels.Bits());
    EXPECT_EQ(lock.nBytesPerPixel, 4);
    EXPECT_GE(lock.nPitch, 4);
    // A surface never created cannot be locked, and DDLock is refused in texture mode with a
    // logged line.
    EXPECT_FALSE(DDLockSurface(&empty, lock));
    EXPECT_FALSE(DDLock(&base, lock));
    EXPECT_TRUE(log.Has("D3DではDDLockは未対応"));
}

}  // namespace
