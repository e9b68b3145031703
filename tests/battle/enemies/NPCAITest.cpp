#include "battle/enemies/NPCAI.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/Layers.h"
#include "battle/enemies/EnemyFixture.h"
#include "platform/physics/Physics.h"

namespace {

class NPCAITest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The battle scene keeps sensors from meeting each other.
        Physics::IgnoreLayerCollision(Layers::Sensor, Layers::Sensor);
        MakePools();
    }
    void TearDown() override {
        Physics::IgnoreLayerCollision(Layers::Sensor, Layers::Sensor, false);
        EnemyTest::TearDown();
    }
};

TEST_F(NPCAITest, TheOrderFollowsTheBlockedFlags) {
    struct Case {
        const char* flags;  // F, L, R, LF, RF as 0 and 1
        float distance;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"10010", 60, "FM", "RF"},    // front and left front: go right
        {"11001", 60, "FM", "Stop"},  // front, left and right front: nowhere to go
        {"10000", 60, "FM", "LF"},    // front only
        {"10101", 60, "FM", "LF"},    // front and the right side: go left
        {"01100", 60, "FM", "RF"},    // front free: left is tested first
        {"00100", 60, "FM", "LF"},    // right only
        {"00010", 60, "FM", "RF"},    // left front only
        {"00001", 60, "FM", "LF"},    // right front only
        {"00000", 60, "RF", "RF"},    // clear: kept until the distance check writes FM
        {"00000", 60, "", ""},        // clear, never ordered: stays empty
        {"11111", 20, "FM", "Stop"},  // within the stop distance, whatever the flags
        {"00000", 30, "RF", "Stop"},  // at the stop distance
    };
    NPC* npc = Spawn(1, {0, 0, 40});
    npc->stopDistance = 30.0f;
    NPCAI* ai = npc->npcAI;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " at " << c.distance);
        for (int i = 0; i < 5; ++i) ai->direction[static_cast<size_t>(i)] = c.flags[i] == '1';
        npc->npcDis = c.distance;
        ai->npcMovement = c.before;
        ai->ChangeDirection();
        EXPECT_EQ(ai->npcMovement, c.after);
    }
}

TEST_F(NPCAITest, AUnitWithoutAnOrderNeverMoves) {
    NPC* npc = Spawn(1, {0, 0, 40});
    npc->npcAI->npcMovement.clear();
    npc->npcAI = nullptr;  // nothing sends it toward the tank
    RunFor(2.0);
    EXPECT_EQ(npc->transform()->position(), Vector3(0, 0, 40));
}

TEST_F(NPCAITest, UnitsHeadForTheTankAndStopWithinTheirStopDistance) {
    NPC* npc = Spawn(1, {0, 0, 45});
    npc->stopDistance = 30.0f;
    RunFor(1.0);
    EXPECT_EQ(npc->npcAI->npcMovement, "FM");
    EXPECT_NEAR(npc->transform()->position().z, 45.0f - npc->moveSpeed * 1.0f, 0.5f);
    RunFor(3.0);
    const Vector3 stopped = npc->transform()->position();
    EXPECT_LE(stopped.magnitude(), npc->stopDistance);
    RunFor(1.0);
    EXPECT_EQ(npc->transform()->position(), stopped);
    // Out of run nothing turns or moves.
    tank->SetPosition({30, 0, -40});
    UIManager::gameState = UIManager::GameState::Pause;
    const Quaternion facing = npc->transform()->rotation();
    RunFor(1.0);
    EXPECT_EQ(npc->transform()->position(), stopped);
    EXPECT_EQ(npc->transform()->rotation(), facing);
}

// Each frame a unit turns the fraction 2 x the frame time of the way to its aim point's bearing.
TEST_F(NPCAITest, AUnitTurnsTowardItsAimAtTwiceTheFrameTimeOfTheWayLeft) {
    NPC* npc = Spawn(1, {0, 0, 40});
    npc->moveSpeed = 0.0f;  // the bearing to the tank stays 180 degrees
    npc->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    npc->npcAI->npcMovement = "FM";
    Frames(1);
    EXPECT_NEAR(npc->transform()->eulerAngles().y, 90.0f + 90.0f * 2.0f / 60.0f, 0.01f);
    Frames(9);
    const float left = 90.0f * std::pow(1.0f - 2.0f / 60.0f, 10.0f);
    EXPECT_NEAR(npc->transform()->eulerAngles().y, 180.0f - left, 0.05f);
}

TEST_F(NPCAITest, ASensorTouchingAnotherUnitRaisesItsOwnersFlag) {
    NPC* a = Spawn(1, {0, 0, 40});
    NPC* b = Spawn(1, {0, 0, 35});  // just in front of a, toward the tank
    a->moveSpeed = b->moveSpeed = 0.0f;
    Frames(2);
    EXPECT_TRUE(a->npcAI->direction[0]);  // a's "front" sensor is in b's body
    EXPECT_FALSE(b->npcAI->direction[0]);

    // A contact that ends lowers the flag.
    b->transform()->SetPosition({0, 0, 10});
    Frames(2);
    EXPECT_FALSE(a->npcAI->direction[0]);
}

TEST_F(NPCAITest, FlagsAreForgottenEveryFiveSeconds) {
    NPC* npc = Spawn(1, {0, 0, 40});
    npc->moveSpeed = 0.0f;
    Frames(1);
    npc->npcAI->direction = {true, false, true, false, true};
    RunUntil(4.9);
    EXPECT_TRUE(npc->npcAI->direction[0]);
    RunUntil(5.1);
    EXPECT_EQ(npc->npcAI->direction, (std::array<bool, 5>{}));
    // The reset pauses with the time scale.
    npc->npcAI->direction[2] = true;
    Time::SetTimeScale(0.0f);
    RunFor(10.0);
    EXPECT_TRUE(npc->npcAI->direction[2]);
    Time::SetTimeScale(1.0f);
}

}  // namespace
