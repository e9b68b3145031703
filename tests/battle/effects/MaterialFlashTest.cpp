#include <memory>
#include <vector>

#include "battle/effects/MaterialFlash.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

namespace {
const Color kGrey(0.6f, 0.6f, 0.6f, 1.0f);
const Color kWhite(1, 1, 1, 1);

class MaterialFlashTest : public EngineTest {
  protected:
    // A model of two rigid parts and one skinned part sharing one material.
    MaterialFlash* MakeModel() {
        shared_ = std::make_shared<Material>("Paint");
        shared_->SetColor("_Color1", kGrey);
        GameObject* root = GameObject::Create("Model");
        auto* flash = root->AddComponent<MaterialFlash>();
        for (int i = 0; i < 2; ++i) {
            auto* r = GameObject::Create("Part", root->transform())->AddComponent<MeshRenderer>();
            r->SetSharedMaterial(shared_);
            flash->myRender.push_back(r);
        }
        auto* s =
            GameObject::Create("Skin", root->transform())->AddComponent<SkinnedMeshRenderer>();
        s->SetSharedMaterial(shared_);
        flash->skinRender.push_back(s);
        return flash;
    }
    static std::vector<Color> Brightness(MaterialFlash* f) {
        std::vector<Color> out;
        for (auto* r : f->skinRender) out.push_back(r->material()->GetColor("_Color1"));
        for (auto* r : f->myRender) out.push_back(r->material()->GetColor("_Color1"));
        return out;
    }
    static std::vector<Color> All(Color c) { return {c, c, c}; }
    std::shared_ptr<Material> shared_;
};

TEST_F(MaterialFlashTest, AFlashLastsATenthOfASecondAndASecondCallDuringItIsDropped) {
    MaterialFlash* f = MakeModel();
    f->Flash();
    EXPECT_TRUE(f->isFlashing);
    EXPECT_EQ(Brightness(f), All(kWhite));
    EXPECT_EQ(shared_->GetColor("_Color1"), kGrey);  // each part flashes its own material
    RunFor(0.05);
    f->Flash();  // dropped
    RunFor(0.06);
    EXPECT_FALSE(f->isFlashing);
    EXPECT_EQ(Brightness(f), All(kGrey));
    f->Flash();  // grey again: a new flash may start
    EXPECT_EQ(Brightness(f), All(kWhite));
}

TEST_F(MaterialFlashTest, AFlashCutOffBySwitchingOffLeavesNoWhiteModel) {
    MaterialFlash* f = MakeModel();
    f->Flash();
    f->gameObject()->SetActive(false);
    f->Flash();  // on an inactive model: nothing
    f->gameObject()->SetActive(true);
    EXPECT_FALSE(f->isFlashing);
    EXPECT_EQ(Brightness(f), All(kGrey));
}

// A model switched on at rest goes on showing the paints it was given, pooled or not; its
// first flash makes the copies of its own, and switching it off and on keeps them.
TEST_F(MaterialFlashTest, AModelAtRestKeepsItsPaintsUntilItsFirstFlash) {
    MaterialFlash* f = MakeModel();
    f->gameObject()->SetActive(false);
    f->gameObject()->SetActive(true);
    for (auto* r : f->myRender) EXPECT_EQ(r->sharedMaterial(), shared_);
    EXPECT_EQ(f->skinRender[0]->sharedMaterial(), shared_);
    f->Flash();
    const Material* own = f->myRender[0]->sharedMaterial().get();
    EXPECT_NE(own, shared_.get());
    RunFor(0.11);
    f->gameObject()->SetActive(false);
    f->gameObject()->SetActive(true);
    EXPECT_EQ(f->myRender[1]->sharedMaterial().get(), own);
    EXPECT_EQ(Brightness(f), All(kGrey));
    EXPECT_EQ(shared_->GetColor("_Color1"), kGrey);
}

TEST_F(MaterialFlashTest, TintsByIndex) {
    MaterialFlash* f = MakeModel();
    const std::vector<Color> tints = {Color(1, 1, 1, 1), Color(1, 0, 0, 1), Color(0, 0, 1, 1),
                                      Color(0, 1, 0, 1), Color(1, 0, 1, 1)};
    for (int i = 0; i < 5; ++i) {
        f->ChangeColor(i);
        for (auto* r : f->myRender)
            EXPECT_EQ(r->material()->GetColor("_Color"), tints[static_cast<size_t>(i)]);
        EXPECT_EQ(f->skinRender[0]->material()->GetColor("_Color"), tints[static_cast<size_t>(i)]);
    }
    f->ChangeColor(5);
    f->ChangeColor(-1);
    EXPECT_EQ(f->myRender[0]->material()->GetColor("_Color"), tints[4]);
}
// The parts in one paint own one copy of it between them; a part in another paint has a copy of
// its own; the paints the template gave stay as they were.
TEST_F(MaterialFlashTest, PartsInOnePaintShareOneOwnCopyOfIt) {
    MaterialFlash* f = MakeModel();
    auto glass = std::make_shared<Material>("Glass");
    auto* window = GameObject::Create("Window", f->transform())->AddComponent<MeshRenderer>();
    window->SetSharedMaterial(glass);
    f->myRender.push_back(window);
    f->Flash();
    Material* paint = f->myRender[0]->material();
    EXPECT_EQ(f->myRender[1]->material(), paint);
    EXPECT_EQ(f->skinRender[0]->material(), paint);
    EXPECT_NE(paint, shared_.get());
    EXPECT_EQ(paint->name(), "Paint (Instance)");
    EXPECT_NE(window->material(), paint);
    EXPECT_NE(window->material(), glass.get());
    EXPECT_EQ(window->material()->GetColor("_Color1"), kWhite);
    EXPECT_EQ(shared_->GetColor("_Color1"), kGrey);
    EXPECT_EQ(glass->GetColor("_Color1"), kWhite);  // never set: reads as white, untouched
    RunFor(0.11);
    EXPECT_EQ(Brightness(f), (std::vector<Color>{kGrey, kGrey, kGrey, kGrey}));
    EXPECT_FALSE(glass->HasColor("_Color1"));
}
}  // namespace
