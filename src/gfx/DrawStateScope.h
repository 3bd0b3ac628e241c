#pragma once
// Sets texture mode's drawing-state overrides for the copies made while it
// lives and puts the previous ones back after them. Nothing happens in the
// plain-surface mode, which has no such state.
#include <cstdint>

#include "gfx/RenderDevice.h"

class cDrawStateScope {
public:
    cDrawStateScope(uint32_t dwVertexColor, int nColorOp, int nAlphaOp) : m_pCon(DTCon()) {
        if (!m_pCon) return;
        m_dwVertexColor = m_pCon->dwVertexColor;
        m_nColorOp = m_pCon->nColorOp;
        m_nAlphaOp = m_pCon->nAlphaOp;
        m_pCon->dwVertexColor = dwVertexColor;
        m_pCon->nColorOp = nColorOp;
        m_pCon->nAlphaOp = nAlphaOp;
    }
    ~cDrawStateScope() {
        if (!m_pCon) return;
        m_pCon->dwVertexColor = m_dwVertexColor;
        m_pCon->nColorOp = m_nColorOp;
        m_pCon->nAlphaOp = m_nAlphaOp;
    }
    cDrawStateScope(const cDrawStateScope&) = delete;
    cDrawStateScope& operator=(const cDrawStateScope&) = delete;

    // Copies whole pictures: the texture's alpha is ignored.
    static cDrawStateScope AlphaIgnored() { return cDrawStateScope(0xFFFFFFFFu, TOP_SELECTARG1, TOP_DISABLE); }

private:
    DTCON* m_pCon;
    uint32_t m_dwVertexColor = 0xFFFFFFFFu;
    int m_nColorOp = TOP_MODULATE;
    int m_nAlphaOp = TOP_MODULATE;
};
