/*
 * Fetches a node's level record through the engine's typed user-record calls, keeping no state
 * here.
 */
#include "level/LevelObjectRecord.h"

#include <engine/Node.h>

LevelObjectRecord& objectRecord(engine::Node* node) { return node->userRecord<LevelObjectRecord>(); }

LevelObjectRecord* findObjectRecord(const engine::Node* node) {
    return node != nullptr ? node->findUserRecord<LevelObjectRecord>() : nullptr;
}
