#pragma once
// "コードの実行": runs the line of code in the command's text for its owner
// (see Expression.h). A failed line ends only itself; the flow goes on.
struct sCommandCall;

int ExecCode(sCommandCall& call);
