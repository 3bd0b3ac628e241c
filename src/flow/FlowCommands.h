#pragma once
// The commands that act on flows themselves: waiting, the flow operations
// of a character's flow ("フローの操作") and the flow changes an item's
// commands make to the hero ("フローの変更").
struct sCommandCall;

// "ウエイト": nothing; the flow stands for the command's time.
int ExecWait(sCommandCall& call);
// "フローの操作": parameters 0 operation (開始, 終了, 一時停止, 再開, 削除,
// 永久停止), 1 target (このフロー, このフロー以外全て, IDで指定), 2 the id.
int ExecFlowControl(sCommandCall& call);
// "フローの変更": parameters 0 operation (追加, 変更, 削除), 1 the id; the
// command's own flows are the ones added. On the hero it waits for the
// hero's next flow run, where lists may change.
int ExecFlowChange(sCommandCall& call);
