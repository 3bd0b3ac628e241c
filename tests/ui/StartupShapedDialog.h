/*
 * Builds the shared test dialog: a panel at (133, 104), 374 x 272, holding a group box, a
 * two-option radio group, a hint label, a check box and two buttons, with start as the default
 * button and quit as the cancel button. Control rectangles are relative to the panel, and the
 * dialog tests add the panel origin to hit them with the mouse.
 */
#pragma once
// A dialog laid out like the start-up settings screen, for the tests.
#include "ui/Dialog.h"
#include "ui/RadioGroup.h"

// These ids are the values that FocusedId, Find and the dialog outcomes report.
enum : int {
    kIdStart = 1000,
    kIdQuit = 1001,
    kIdRadios = 1002,
    kIdDontAsk = 1004,
    kIdHint = 1005,
    kIdGroup = 1006,
};

inline cUiDialog MakeStartupShapedDialog() {
    cUiDialog dialog("Tolvenar Demo", {133, 104, 374, 272});
    dialog.Add<cUiGroupBox>(kIdGroup, sUiRect{25, 44, 320, 88}, "描画モード");
    // Each option carries its own panel-relative rectangle, which mouse clicks are tested against,
    // and the selection starts at index 0.
    dialog.Add<cUiRadioGroup>(kIdRadios, sUiRect{33, 64, 200, 20},
                              std::vector<cUiRadioGroup::sOption>{{"Direct3D", {33, 64, 100, 20}},
                                                                  {"DirectDraw", {135, 64, 100, 20}}},
                              0);
    dialog.Add<cUiLabel>(kIdHint, sUiRect{33, 96, 320, 20}, "詳細な設定は環境設定ファイル「System.ini」で行って下さい。");
    dialog.Add<cUiCheckBox>(kIdDontAsk, sUiRect{84, 150, 280, 20}, "次回からこのダイアログを表示しない");
    dialog.Add<cUiButton>(kIdStart, sUiRect{135, 180, 84, 40}, "ゲーム開始");
    dialog.Add<cUiButton>(kIdQuit, sUiRect{135, 232, 84, 29}, "ゲーム中止");
    dialog.SetDefaultButton(kIdStart);
    dialog.SetCancelButton(kIdQuit);
    return dialog;
}
