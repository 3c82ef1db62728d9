// An effect and the editors registered with it: an editor replaced by another is neither leaked nor
// freed twice, whichever of them its creator deletes first.
#include "platform/vst/AudioEffect.h"

#include <gtest/gtest.h>

namespace
{
class CEffetNu : public AudioEffect
{
public:
    CEffetNu() : AudioEffect(nullptr, 1, 1) {}
    void processReplacing(float**, float**, VstInt32) override {}
};

// Registers itself as a GUI editor does, and counts its deletions.
class CEditeurCompte : public AEffEditor
{
public:
    CEditeurCompte(AudioEffect* effet, int* detruit) : AEffEditor(effet), mDetruit(detruit)
    {
        effect->setEditor(this);
    }
    ~CEditeurCompte() override
    {
        ++*mDetruit;
        effect->forgetEditor(this);
    }

private:
    int* mDetruit;
};
} // namespace

TEST(EditeurEffet, ReplacedEditorIsDeletedOnceWhoeverDeletesItFirst)
{
    enum eCreateurEfface
    {
        kAucun,
        kPremier,
        kSecond,
        kLesDeux
    };
    for (const eCreateurEfface cas : {kAucun, kPremier, kSecond, kLesDeux})
    {
        SCOPED_TRACE(cas);
        int detruits[2] = {0, 0};
        auto* effet = new CEffetNu;
        auto* premier = new CEditeurCompte(effet, &detruits[0]);
        auto* second = new CEditeurCompte(effet, &detruits[1]);
        EXPECT_EQ(effet->getEditor(), second);
        if (cas == kPremier || cas == kLesDeux) delete premier;
        EXPECT_EQ(effet->getEditor(), second);
        if (cas == kSecond || cas == kLesDeux)
        {
            delete second;
            EXPECT_EQ(effet->getEditor(), nullptr);
            EXPECT_EQ(effet->getAeffect()->flags & effFlagsHasEditor, 0);
        }
        delete effet;
        EXPECT_EQ(detruits[0], 1);
        EXPECT_EQ(detruits[1], 1);
    }
}
