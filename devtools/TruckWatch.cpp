#include "devtools/TruckWatch.h"

#include <cmath>

#include "game/Object.h"
#include "game/Truck.h"

namespace {
float FromDock(const Truck& truck) {
    return std::fabs(truck.position.x - truck.dock.x) + std::fabs(truck.position.y - truck.dock.y);
}
}

// A truck arriving with its load when the returns run out never reaches
// its dock: it turns back at once, or the level ends under it.
void TruckWatch::Look(const std::list<Object*>& drawList, int returnsLeft) {
    for (const Object* object : drawList) {
        if (object->type != Object::TRUCK) continue;
        const Truck& truck = static_cast<const Truck&>(*object);
        float distance = FromDock(truck);
        bool loaded = !truck.docked && truck.cratesLeft == truck.cratesPerLoad && truck.cratesLeft > 0;
        auto before = seen.find(&truck);
        bool arriving = loaded && before != seen.end() && distance < before->second.distance;
        bool wasArriving = before != seen.end() && before->second.arriving;
        bool inSight = distance < IN_SIGHT || (before != seen.end() && before->second.distance < IN_SIGHT);
        if (returnsLeft <= 0 && loaded && (arriving || wasArriving) && inSight && turned.insert(&truck).second)
            ++turnedBack;
        seen[&truck] = {distance, arriving};
    }
}
