/*
 * Find fills tables of switch and arrow pictures from the resource manager, and the drawing calls
 * then pick from them by a switch's current turn, so it must run before ForSwitch and ExitArrow.
 * Belts that cannot switch get their picture put on their own sprite once, in Find. The exit arrow
 * and the cursor are one shared sprite each, moved to a new place on every call.
 */
#include "game/BoardPictures.h"

#include "engine/Image.h"
#include "engine/ResourceManager.h"
#include "game/Conveyor.h"
#include "game/Level.h"
#include "game/Object.h"

namespace {
zel::Image& Picture(const std::string& key) { return zel::ResourceManager::GetInstance()->GetImage(key); }

// Turn 2, lit, gives "conveyor 2 turn high".
std::string SwitchKey(int turn, bool lit) { return "conveyor " + std::to_string(turn) + " turn" + (lit ? " high" : ""); }

std::string ExitArrowKey(int turn, int side) {
    return "switch exit " + std::to_string(turn) + " " + std::to_string(side);
}

// The turn k joins the sides k + 1 and k + 2.
bool TurnReaches(int turn, int side) { return side == (turn + 1) % 4 || side == (turn + 2) % 4; }
}

void BoardPictures::Find(const Level& level, const std::list<Object*>& drawList) {
    for (int turn = 0; turn < 4; ++turn) {
        switchPictures[turn][0] = &Picture(SwitchKey(turn, false));
        switchPictures[turn][1] = &Picture(SwitchKey(turn, true));
        // Turn 0 joins sides 1 and 2, so its entries for sides 0 and 3 are null and no picture is
        // asked for.
        for (int side = 0; side < 4; ++side)
            exitArrows[turn][side] = TurnReaches(turn, side) ? &Picture(ExitArrowKey(turn, side)) : nullptr;
    }
    // Drawn where the switch is drawn: the arrow shares the belts' centre
    // point, the frame is centred on the cell.
    exitArrow.SetCenter(20, static_cast<float>(Picture(ExitArrowKey(0, 1)).GetHeight() - 10));
    zel::Image& frame = Picture("switch cursor");
    // A switch can change its picture in any frame of play.
    for (int turn = 0; turn < 4; ++turn) {
        switchPictures[turn][0]->PrepareDrawing();
        switchPictures[turn][1]->PrepareDrawing();
        for (zel::Image* arrow : exitArrows[turn])
            if (arrow != nullptr) arrow->PrepareDrawing();
    }
    frame.PrepareDrawing();
    cursor.SetImage(frame);
    cursor.SetCenter(static_cast<float>(frame.GetWidth() / 2), static_cast<float>(frame.GetHeight() / 2));
    // Unlike the grid, the draw list also holds the belts laid under the gates, so these get a
    // picture too.
    for (Object* object : drawList) {
        if (object->type != Object::CONVEYOR) continue;
        Conveyor& conveyor = static_cast<Conveyor&>(*object);
        if (!conveyor.switchable) conveyor.sprite.SetImage(Picture(Key(conveyor, level, false)));
    }
}

zel::Image& BoardPictures::ForSwitch(const Conveyor& conveyor, bool lit) const {
    return *switchPictures[conveyor.GetTurnPicture()][lit ? 1 : 0];
}

// A null entry leaves the sprite with the picture it had before.
zel::Sprite& BoardPictures::ExitArrow(const Conveyor& conveyor, zel::Vector2f place) {
    zel::Image* arrow = exitArrows[conveyor.GetTurnPicture()][conveyor.GetCurDirection()];
    if (arrow != nullptr) exitArrow.SetImage(*arrow);
    exitArrow.SetPosition(place);
    return exitArrow;
}

zel::Sprite& BoardPictures::Cursor(zel::Vector2f place) {
    cursor.SetPosition(place);
    return cursor;
}

// A fixed belt's key depends on which of its four neighbour cells hold an object of whatever type,
// and lit is ignored; an empty key falls back to the plain picture for its direction and colour.
std::string BoardPictures::Key(const Conveyor& conveyor, const Level& level, bool lit) {
    if (conveyor.switchable) return SwitchKey(conveyor.GetTurnPicture(), lit);
    bool neighbours[4];
    int x = static_cast<int>(conveyor.position.x);
    int y = static_cast<int>(conveyor.position.y);
    for (int d = 0; d < 4; ++d)
        neighbours[d] = level.GetObjectAt(x + Object::StepX(d), y + Object::StepY(d)) != nullptr;
    std::string key = Conveyor::FixedPictureKey(conveyor.direction, neighbours);
    return key.empty() ? Object::PictureKey(Object::CONVEYOR, conveyor.direction, conveyor.color) : key;
}
