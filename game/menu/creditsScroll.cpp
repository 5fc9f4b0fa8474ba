#include "menu/creditsScroll.h"

#include <engine/Node.h>

namespace creditsScroll {

void drift(engine::Node* column, float topEdge) { drag(column, kDriftPerFrame, topEdge); }

void drag(engine::Node* column, float dy, float topEdge) {
    if (column == nullptr) return;
    column->setPositionY(column->getPositionY() + dy);
    wrap(column, topEdge);
}

void wrap(engine::Node* column, float topEdge) {
    if (column == nullptr) return;
    const float y = column->getPositionY();
    if (y > topEdge + kWrapAboveTop) {
        column->setPositionY(kWrapBottom);
    } else if (y < kWrapBottom) {
        column->setPositionY(topEdge + kWrapAboveTop);
    }
}

}  // namespace creditsScroll
