#pragma once
// The commands that show things or stop the whole game for a while:
// "ゲームウエイト", "メッセージ", "エフェクトの実行", "キャラエフェクトの実行",
// "画面エフェクトの実行", "ピクチャーの表示", "画面の色を変更" and "背景の変更".
// Each acts on every sub-step of its command's duration. While the program
// is closing from a stopped game, the message, effect and picture commands
// do nothing.
struct sCommandCall;

int ExecGameWait(sCommandCall& call);
int ExecMessage(sCommandCall& call);
int ExecEffect(sCommandCall& call);
int ExecCharaEffect(sCommandCall& call);
int ExecScrEffect(sCommandCall& call);
int ExecPicture(sCommandCall& call);
int ExecScreenColor(sCommandCall& call);
int ExecBackground(sCommandCall& call);
