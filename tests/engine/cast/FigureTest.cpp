// The fighters' figures on the shared rig: every look has every part, drawn
// once and shared, ordered back to front, standing on the ground at a height
// within the limits, with hands that open and close; the reference poses keep
// every look's feet on the ground; portraits and the ground shadow.

#include "content/Content.h"
#include "content/art/FighterArt.h"
#include "content/art/fighters/FigureBuild.h"
#include "content/art/fighters/FigureSprites.h"
#include "content/art/fighters/RigPoses.h"
#include "content/scenes/Scenes.h"
#include "tests/support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/CutoutPart.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using namespace content::art;
using engine::CutoutPart;
using engine::GameObject;
using engine::SpriteRenderer;

// Paths are looked up from the body, not from the fighter's root. The far and near lists below
// hold twelve of these fifteen; the hip, torso and head belong to neither side.
constexpr std::array<const char*, 15> kPaths = {
    rig::kHip,   rig::kTorso, rig::kHead,     rig::kArmB,  rig::kForearmB,
    rig::kFistB, rig::kArmF,  rig::kForearmF, rig::kFistF, rig::kLegB,
    rig::kShinB, rig::kFootB, rig::kLegF,     rig::kShinF, rig::kFootF,
};
// The limbs on the side away from the viewer, expected behind the torso and darkened.
constexpr std::array<const char*, 6> kFar = {rig::kArmB, rig::kForearmB, rig::kFistB,
                                             rig::kLegB, rig::kShinB,    rig::kFootB};
// The same limbs on the viewer's side, expected in front of the torso and untinted.
constexpr std::array<const char*, 6> kNear = {rig::kArmF, rig::kForearmF, rig::kFistF,
                                              rig::kLegF, rig::kShinF,    rig::kFootF};

// Each call to Body adds a new fighter to the test's scene and leaves the earlier ones there. The
// checks therefore go through the returned body and not through a search by name.
class FigureTest : public sftest::EngineTest
{
protected:
    // A fighter's root with its "body", the figure built under it.
    GameObject& Body(FighterLook look, bool withRenderer = true)
    {
        GameObject* root = GameObject::New("fighter");
        GameObject* body = GameObject::New("body", &root->transform());
        // Left out on request, so that a test can see BuildFigure supply the renderer itself.
        if (withRenderer)
            body->AddComponent<SpriteRenderer>();
        BuildFigure(look, *body);
        return *body;
    }
    // Gives null both when the path leads nowhere and when the object there has no CutoutPart, so
    // a test can assert on either failure at once.
    static CutoutPart* Part(GameObject& body, const char* path)
    {
        engine::Transform* t = body.transform().Find(path);
        return t ? t->gameObject().GetComponent<CutoutPart>() : nullptr;
    }
    // Needs a path that has a part, as the pointer is used at once. The test that builds every
    // part is what establishes this for the paths in kPaths.
    static int Order(GameObject& body, const char* path) { return Part(body, path)->partOrder; }
};

TEST_F(FigureTest, EveryLookBuildsEveryPartOfTheRigWithAPicture)
{
    for (const FighterLook look : kAllLooks) {
        GameObject& body = Body(look);
        for (const char* path : kPaths) {
            const CutoutPart* part = Part(body, path);
            // These stop the test rather than carry on, because the lines after them follow the
            // pointers.
            ASSERT_NE(part, nullptr) << LookName(look) << " " << path;
            ASSERT_NE(part->sprite, nullptr) << LookName(look) << " " << path;
            ASSERT_NE(part->sprite->texture, nullptr);
            // The rect's z and w are its width and height, so a picture that came out blank or as
            // a sliver fails here.
            EXPECT_GT(part->sprite->rect.z, 4) << LookName(look) << " " << path;
            EXPECT_GT(part->sprite->rect.w, 4) << LookName(look) << " " << path;
        }
        // With a single child, the other fourteen parts must hang somewhere below the hip, and
        // moving the hip carries the whole figure.
        EXPECT_EQ(body.transform().childCount(), 1) << "only the hip hangs from the body";
    }
}

TEST_F(FigureTest, ABodyWithoutARendererGetsOne)
{
    GameObject& body = Body(FighterLook::Hero, false);
    EXPECT_NE(body.GetComponent<SpriteRenderer>(), nullptr);
}

TEST_F(FigureTest, FarLimbsGoBehindTheTorsoAndNearLimbsInFront)
{
    for (const FighterLook look : kAllLooks) {
        GameObject& body = Body(look);
        const int torso = Order(body, rig::kTorso);
        for (const char* path : kFar) {
            EXPECT_LT(Order(body, path), torso) << LookName(look) << " " << path;
            // The shade has to come from the part's colour and not from its picture, because the
            // near and far hands use the same pictures.
            EXPECT_LT(Part(body, path)->color.r, 1.0f) << "the far side is shaded: " << path;
        }
        for (const char* path : kNear) {
            EXPECT_GT(Order(body, path), torso) << LookName(look) << " " << path;
            EXPECT_EQ(Part(body, path)->color, glm::vec4(1.0f)) << path;
        }
        EXPECT_GT(Order(body, rig::kHead), torso);
        // The pelvis hides the near thigh's joint; the near arm crosses in front of the face.
        EXPECT_GT(Order(body, rig::kHip), Order(body, rig::kLegF));
        // The fist is the lowest part of the near arm in the order checked below, so having it
        // above the head puts the forearm and upper arm above it too.
        EXPECT_GT(Order(body, rig::kFistF), Order(body, rig::kHead));
        // Upper limbs cover the elbows and knees; shins cover the tops of the feet.
        for (const auto& chain : {std::array{rig::kArmF, rig::kForearmF, rig::kFistF},
                                  std::array{rig::kArmB, rig::kForearmB, rig::kFistB},
                                  std::array{rig::kLegF, rig::kShinF, rig::kFootF},
                                  std::array{rig::kLegB, rig::kShinB, rig::kFootB}}) {
            // Each chain runs from the body outwards and its order must fall strictly. Together
            // with the checks above, the near leg comes out, back to front, as torso, foot, shin,
            // thigh, pelvis.
            EXPECT_GT(Order(body, chain[0]), Order(body, chain[1])) << chain[0];
            EXPECT_GT(Order(body, chain[1]), Order(body, chain[2])) << chain[1];
        }
    }
}

TEST_F(FigureTest, TheSameLookSharesItsPicturesDrawnOnce)
{
    // Two separate bodies of one look and one of another: the first pair must share sprite
    // objects, the third must not.
    GameObject& a = Body(FighterLook::Ninja);
    GameObject& b = Body(FighterLook::Ninja);
    GameObject& other = Body(FighterLook::Thug);
    for (const char* path : kPaths) {
        EXPECT_EQ(Part(a, path)->sprite, Part(b, path)->sprite) << path;
        EXPECT_NE(Part(a, path)->sprite, Part(other, path)->sprite) << path;
        // One atlas texture holds all of a look's parts.
        EXPECT_EQ(Part(a, path)->sprite->texture, Part(a, rig::kTorso)->sprite->texture) << path;
    }
    // Compares one body's near hand with the other's far hand, so a single pair of hand pictures
    // must serve both sides.
    EXPECT_EQ(Part(a, rig::kFistF)->frames, Part(b, rig::kFistB)->frames);
    // Compares addresses: the function must return a reference to one kept object, not an equal
    // copy.
    EXPECT_EQ(&FigureSpritesOf(FighterLook::Ninja), &FigureSpritesOf(FighterLook::Ninja));
}

TEST_F(FigureTest, FiguresStandOnTheGroundAtAHeightWithinTheLimits)
{
    for (const FighterLook look : kAllLooks) {
        GameObject& body = Body(look);
        // The body's renderer reports a box around the whole figure, so this measures it in the
        // rest pose as built. The fighter stands at the origin, which lets the heights below be
        // read as heights above the ground.
        const engine::Bounds box = body.GetComponent<SpriteRenderer>()->bounds();
        // The feet rest on the body's origin, give or take the pictures' clear margin.
        EXPECT_NEAR(box.min.y, 0.0f, 0.04f) << LookName(look);
        EXPECT_GT(box.max.y, 1.75f) << LookName(look);
        // The ceiling works out at 2.16 units, which also bounds the wrestler.
        EXPECT_LT(box.max.y, 1.8f * 1.2f) << LookName(look);
        EXPECT_LT(box.size().x, 1.2f) << LookName(look);
        // A head is about a seventh of the figure.
        const float head = 2.0f * BuildOf(look).head.y / box.max.y;
        // head.y is half the head's height, hence the doubling. For a figure 1.82 tall the head
        // must come out between about 0.21 and 0.30.
        EXPECT_GT(head, 1.0f / 8.5f) << LookName(look);
        EXPECT_LT(head, 1.0f / 6.0f) << LookName(look);
    }
    const float hero = Body(FighterLook::Hero).GetComponent<SpriteRenderer>()->bounds().max.y;
    EXPECT_NEAR(hero, 1.82f, 0.05f);
    // Measured against the hero's actual height and not a fixed number, so the difference holds if
    // both are resized.
    EXPECT_GT(Body(FighterLook::Wrestler).GetComponent<SpriteRenderer>()->bounds().max.y, hero + 0.1f)
        << "the wrestler is the big one";
}

TEST_F(FigureTest, EveryPictureFitsAndHangsFromItsOwnJoint)
{
    for (const FighterLook look : kAllLooks)
        for (int p = 0; p < kPartPictureCount; ++p) {
            const auto part = static_cast<PartPicture>(p);
            const PartBitmap pic = DrawPartPicture(look, part);
            const std::string what = std::string(LookName(look)) + " picture " + std::to_string(p);
            EXPECT_FALSE(pic.clipped) << what;
            // Every part but the head (whose joint is the base of the neck, inside the torso) covers its
            // joint.
            if (part == PartPicture::Head)
                continue;
            // The joint is a position in the picture's own pixels; cutting off the fraction gives
            // the pixel that contains it.
            const int x = static_cast<int>(pic.joint.x);
            const int y = static_cast<int>(pic.joint.y);
            // Must hold before the pixel is read, so a failure ends the test here.
            ASSERT_TRUE(pic.bitmap.bounds().Contains(x, y)) << what;
            // Nearly full alpha is asked for, so a joint on a soft edge does not pass. A limb that
            // misses its joint would show a gap when it turns.
            EXPECT_GT(pic.bitmap.At(x, y).a, 200) << what;
            if (part != PartPicture::Foot)
                continue;
            // The sole is on the ground: the ankle's height below the joint, to within the outline.
            int lowest = 0;
            // Rows run from the top down, so the last one stored is the lowest with a solid pixel.
            // The alpha limit of 128 leaves out the faint edge of the outline.
            for (int row = 0; row < pic.bitmap.height(); ++row)
                for (int col = 0; col < pic.bitmap.width(); ++col)
                    if (pic.bitmap.At(col, row).a > 128)
                        lowest = row;
            // The half takes the middle of the pixel row, and the division turns pixels into world
            // units. With the lowest row at 40 and the joint at 30.5, the sole is 10 pixels below
            // the joint.
            const float sole = (static_cast<float>(lowest) + 0.5f - pic.joint.y) / kFigurePpu;
            EXPECT_NEAR(sole, kAnkleHeight, 0.015f) << what;
        }
}

TEST_F(FigureTest, HandsOpenAndCloseThroughTheFrameProperty)
{
    for (const FighterLook look : kAllLooks) {
        GameObject& body = Body(look);
        for (const char* path : {rig::kFistB, rig::kFistF}) {
            CutoutPart* hand = Part(body, path);
            // Asserted because both frames are indexed right after.
            ASSERT_EQ(hand->frames.size(), 2u) << LookName(look);
            EXPECT_NE(hand->frames[kFistFrame], hand->frames[kOpenHandFrame]);
            // Must be read before the property is set below, as setting it replaces the sprite.
            EXPECT_EQ(hand->sprite, hand->frames[static_cast<std::size_t>(RestHandFrame(look))]);
            // The property takes a float, so the frame number is passed as one. Both directions
            // are tried because looks rest differently: the mystic starts open, so for him only
            // the closing step shows a change.
            hand->SetAnimatedProperty("frame", static_cast<float>(kOpenHandFrame));
            EXPECT_EQ(hand->sprite, hand->frames[kOpenHandFrame]);
            hand->SetAnimatedProperty("frame", static_cast<float>(kFistFrame));
            EXPECT_EQ(hand->sprite, hand->frames[kFistFrame]);
        }
    }
    EXPECT_EQ(RestHandFrame(FighterLook::Mystic), kOpenHandFrame) << "the mystic's hands rest open, alight";
    EXPECT_EQ(RestHandFrame(FighterLook::Thug), kFistFrame);
}

// Where a foot's sole is, and how far it is turned from flat.
struct FootPlace
{
    // World height of the foot's joint, which is the ankle and not the sole. A foot flat on the
    // ground at y 0 has it at kAnkleHeight.
    float ankleY;
    // Degrees from -180 up to but not including 180, so a small tilt either way is a small number.
    float turn;
};
FootPlace Place(GameObject& body, const char* foot)
{
    const engine::Transform* t = body.transform().Find(foot);
    // Wraps the angle about zero: 359 becomes 899, leaves 179 after the division and ends as -1,
    // while 3 ends as 3. Without this, a foot tilted back by one degree would look almost a full
    // turn away from flat.
    float turn = std::fmod(t->eulerAngles().z + 540.0f, 360.0f) - 180.0f;
    return {t->position().y, turn};
}

TEST_F(FigureTest, ReferencePosesKeepEveryLooksFeetOnTheGround)
{
    for (const FighterLook look : kAllLooks) {
        GameObject& body = Body(look);
        // Both feet must be planted in these two poses, so height and tilt are checked for each
        // foot of each look; leg lengths can differ between looks while the pose is shared.
        for (const RigPose* pose : {&GuardPose(), &PunchPose()})
            for (const char* foot : {rig::kFootB, rig::kFootF}) {
                ApplyPose(body, look, *pose);
                const FootPlace f = Place(body, foot);
                EXPECT_NEAR(f.ankleY, kAnkleHeight, 0.015f)
                    << LookName(look) << " " << pose->name << " " << foot;
                EXPECT_NEAR(f.turn, 0.0f, 3.0f) << LookName(look) << " " << pose->name << " " << foot;
            }
        // Only the far foot has to stay at ankle height here; the near one is the kicking foot.
        ApplyPose(body, look, KickPose());
        EXPECT_NEAR(Place(body, rig::kFootB).ankleY, kAnkleHeight, 0.015f)
            << LookName(look) << " stands on the far leg";
        EXPECT_GT(Place(body, rig::kFootF).ankleY, 0.6f) << LookName(look) << " kicks high with the near leg";

        ApplyPose(body, look, KnockDownPose());
        // The same box that was over 1.75 tall and under 1.2 wide at rest must now be under 0.95
        // tall and over 1.5 wide. The small negative limit lets a limb dip slightly below the
        // ground.
        const engine::Bounds lying = body.GetComponent<SpriteRenderer>()->bounds();
        EXPECT_GT(lying.min.y, -0.1f) << LookName(look);
        EXPECT_LT(lying.max.y, 0.95f) << LookName(look);
        EXPECT_GT(lying.size().x, 1.5f) << LookName(look) << " lies at full length";

        // A pose of zeros, put on straight after the knock-down. The much tighter tolerances show
        // that ApplyPose sets the joints afresh and leaves nothing behind from the poses before
        // it.
        ApplyPose(body, look, {"rest", 0.0f, 0.0f, {}});
        EXPECT_NEAR(Place(body, rig::kFootF).ankleY, kAnkleHeight, 1e-4f);
        EXPECT_NEAR(Place(body, rig::kFootF).turn, 0.0f, 1e-3f);
    }
}

TEST(PortraitTest, EveryLookHasItsOwnSquareOpaqueBust)
{
    // Keeps the earlier portraits so that each new one is compared with all of them.
    std::vector<std::shared_ptr<engine::Sprite>> seen;
    for (const FighterLook look : kAllLooks) {
        const auto p = Portrait(look);
        ASSERT_NE(p, nullptr) << LookName(look);
        EXPECT_EQ(p, Portrait(look)) << "drawn once";
        EXPECT_EQ(p->rect.z, 256);
        EXPECT_EQ(p->rect.w, 256);
        EXPECT_FLOAT_EQ(p->pixelsPerUnit, 1.0f);
        EXPECT_EQ(p->pivot, glm::vec2(0.5f));
        const auto& px = p->texture->pixels();
        // Samples the first, middle and last pixels. A pixel takes four bytes with alpha last, so
        // the last one starts four bytes from the end; in a 256 by 256 picture the offsets are 0,
        // 131072 and 262140.
        for (const std::size_t at : {std::size_t{0}, px.size() / 2, px.size() - 4})
            EXPECT_EQ(px[at + 3], 255) << LookName(look) << " is opaque";
        // Compares the pixel contents and not the pointers, so two looks drawn alike would fail
        // even as separate sprites.
        for (const auto& other : seen)
            EXPECT_NE(other->texture->pixels(), px) << LookName(look);
        seen.push_back(p);
    }
}

TEST(GroundShadowTest, IsASoftDarkEllipseAboutAUnitWide)
{
    const auto s = GroundShadow();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s, GroundShadow());
    EXPECT_NEAR(s->worldSize().x, 1.1f, 0.15f);
    // Less than half as high as it is wide, as a round shadow looks when seen at a low angle.
    EXPECT_LT(s->worldSize().y, 0.5f * s->worldSize().x);
    EXPECT_EQ(s->pivot, glm::vec2(0.5f));
    const auto& px = s->texture->pixels();
    const int w = s->texture->width();
    const int h = s->texture->height();
    // Finds a pixel's alpha byte: y rows of w pixels, plus x, times four bytes, plus three.
    const auto alpha = [&](int x, int y) { return px[static_cast<std::size_t>((y * w + x) * 4 + 3)]; };
    EXPECT_GT(alpha(w / 2, h / 2), 90);
    EXPECT_LT(alpha(w / 2, h / 2), 200) << "a shadow, not a hole";
    // The second sample lies four fifths of the way from the centre to the side: in a picture 100
    // wide, x 50 against x 90. A centre alpha of 120 needs less than 60 there.
    EXPECT_GT(alpha(w / 2, h / 2), 2 * alpha(w / 2 + w * 2 / 5, h / 2)) << "fading to its edge";
    // The corner is outside the ellipse and must be fully clear, or the picture's square would
    // show on the ground.
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_LT(px[static_cast<std::size_t>((h / 2 * w + w / 2) * 4)], 20) << "dark";
}

TEST(LookTest, ActorIdsPickTheirLooks)
{
    // The last two ids, 0 and -1, belong to no fighter in this list and must still give a look,
    // the dummy.
    const std::pair<int, FighterLook> cases[] = {
        {5001, FighterLook::Hero},      {2001, FighterLook::Thug},     {2002, FighterLook::Biker},
        {2003, FighterLook::Mystic},    {2004, FighterLook::Wrestler}, {2005, FighterLook::Ninja},
        {2006, FighterLook::CrimeBoss}, {2007, FighterLook::Dummy},    {0, FighterLook::Dummy},
        {-1, FighterLook::Dummy},
    };
    for (const auto& [id, look] : cases)
        EXPECT_EQ(LookOfActor(id), look) << id;
}

// The mean colour of a picture's solid pixels, 0..255 a channel.
glm::vec3 MeanColour(const Bitmap& b)
{
    // Adds up in doubles and divides once at the end, so no rounding builds up over the pixels.
    glm::dvec3 sum{0.0};
    double n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (const Rgba8& p = b.At(x, y); p.a > 200) {
                sum += glm::dvec3(p.r, p.g, p.b);
                n += 1;
            }
    // A picture without solid pixels gives black instead of a division by zero, and black fails
    // the hero's lower limit below.
    return n > 0 ? glm::vec3(sum / n) : glm::vec3(0.0f);
}

// The hero wears white; the crime boss's suit must not, or the two read as
// one shape at the wide zoom.
TEST(LookTest, TheCrimeBossIsDressedDarkAgainstTheHerosWhite)
{
    // Three large clothed parts are compared one by one, so a dark jacket cannot make up for light
    // trousers.
    for (const PartPicture part : {PartPicture::Torso, PartPicture::UpperArm, PartPicture::Thigh}) {
        const glm::vec3 hero = MeanColour(DrawPartPicture(FighterLook::Hero, part).bitmap);
        const glm::vec3 boss = MeanColour(DrawPartPicture(FighterLook::CrimeBoss, part).bitmap);
        const float heroLight = (hero.r + hero.g + hero.b) / 3.0f;
        const float bossLight = (boss.r + boss.g + boss.b) / 3.0f;
        EXPECT_GT(heroLight, 170.0f) << static_cast<int>(part);
        // The limit follows the hero's own brightness: if his part averages 200, the boss's must
        // stay under 100.
        EXPECT_LT(bossLight, 0.5f * heroLight) << static_cast<int>(part);
    }
}

// Adds nothing to the engine fixture; it gives the sheet's test a suite name of its own.
class CastSheetTest : public sftest::EngineTest
{
};

TEST_F(CastSheetTest, IsSceneElevenWithEveryFigureInThreeRows)
{
    // The order matters: scenes are registered before one is looked up, and LoadScene only asks
    // for the change. ApplyPendingSceneChange carries it out, so the active name is read after
    // that.
    content::RegisterScenes();
    ASSERT_TRUE(engine::SceneManager::HasScene(content::kCastSceneIndex));
    engine::SceneManager::LoadScene(content::kCastSceneIndex);
    engine().ApplyPendingSceneChange();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Cast");
    Frames(2);
    const auto renderers = engine::FindObjectsOfType<SpriteRenderer>();
    int figures = 0;
    // Other renderers may be in the scene, so only those on objects named "body" count: eight
    // looks in three rows make 24.
    for (const SpriteRenderer* r : renderers)
        figures += r->gameObject().name() == "body" ? 1 : 0;
    EXPECT_EQ(figures, 24);
    // The guard row's far foot is ahead of the rest row's: the poses hold.
    GameObject* rest = GameObject::Find("HERO 5001 0/body/hip/legB/shinB/footB");
    // The number ending the root's name is the row: 0 is the rest row and 1 the guard row. Both
    // are looked up after frames have run, so a pose that was reset during an update would be
    // caught.
    GameObject* guard = GameObject::Find("HERO 5001 1/body/hip/legB/shinB/footB");
    ASSERT_NE(rest, nullptr);
    ASSERT_NE(guard, nullptr);
    // Each foot is measured from its own root, so where the figures stand on the sheet does not
    // matter; the guard foot must be more than 0.15 units further along x.
    EXPECT_GT(guard->transform().position().x - guard->transform().root().position().x,
              rest->transform().position().x - rest->transform().root().position().x + 0.15f);
}

} // namespace
