/*
 * Runs the command's text as code for its owner, always returning 0.
 */
#include "flow/CodeCommand.h"

#include "flow/CommandTable.h"
#include "flow/Expression.h"

int ExecCode(sCommandCall& call) {
    RunCode(call.world, call.command.m_szText, call.owner);
    return 0;
}
