#include "stage/StageObjects.h"

void cChara::UpdateBoxes() {
    m_dX2 = m_dX + m_nWidth - 1;
    m_dY2 = m_dY + m_nHeight - 1;
    m_boxBody = m_ShapeBody.At(m_dX, m_dY);
    m_boxShot = m_ShapeShot.At(m_dX, m_dY);
    m_boxItem = m_ShapeItem.At(m_dX, m_dY);
}
