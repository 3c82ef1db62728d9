// The parameter registry's broadcasts and hit tests: receivers of one index in registration order,
// pairs registered twice called twice, the menu-enable broadcast without its index, the first item name,
// and the two hit tests.
#include "EnvironnementGui.h"
#include "gui/InterfaceComposantGraphique.h"
#include "gui/ReceptionMiseAJourComposant.h"

#include <string>
#include <vector>
#include <vstgui/lib/controls/cknob.h>
#include <vstgui/lib/controls/icontrollistener.h>
#include <vstgui/lib/cview.h>

using namespace VSTGUI;

namespace
{
// Records every call as "name tag args" in one journal shared by all receivers of a test.
struct Recepteur : CReceptionMiseAJourComposant
{
    Recepteur(std::vector<std::string>& journal, int tag, int zone = -1, const char* nom = nullptr)
        : journal(journal), tag(tag), zone(zone), nom(nom)
    {
    }
    void Note(const std::string& s) { journal.push_back(std::to_string(tag) + " " + s); }
    void MiseAJourComposant(int i, float v) override
    {
        Note("valeur " + std::to_string(i) + " " + std::to_string(v));
    }
    void MiseAJourMenuSousMenu(int i, float, float) override { Note("sousmenu " + std::to_string(i)); }
    void MiseAJourMenuSousMenu2(int i, float, float, float) override
    {
        Note("sousmenu2 " + std::to_string(i));
    }
    void MiseAJourEnableMenu(float e, int a) override
    {
        Note("enable " + std::to_string(static_cast<int>(e)) + " " + std::to_string(a));
    }
    void ChangementTypeComposant(int i, long t) override
    {
        Note("type " + std::to_string(i) + " " + std::to_string(t));
    }
    void AddRemoveComposant(int i, int a) override
    {
        Note("affiche " + std::to_string(i) + " " + std::to_string(a));
    }
    void MiseAJourClavier(int i, int n, int e) override
    {
        Note("clavier " + std::to_string(i) + " " + std::to_string(n) + " " + std::to_string(e));
    }
    void MiseAJourLimiteClavier(int i, int b, int h) override
    {
        Note("limite " + std::to_string(i) + " " + std::to_string(b) + " " + std::to_string(h));
    }
    void setMouseActive(int i, int a) override
    {
        Note("souris " + std::to_string(i) + " " + std::to_string(a));
    }
    int GetIndexVST(int x, int) override { return x == zone ? tag : -1; }
    char* GetItemName(int) override { return const_cast<char*>(nom); }

    std::vector<std::string>& journal;
    int tag;
    int zone;
    const char* nom;
};

struct Ecouteur : IControlListener
{
    void valueChanged(CControl*) override {}
};
} // namespace

TEST(Registre, BroadcastsReachTheReceiversOfTheIndexInRegistrationOrder)
{
    std::vector<std::string> journal;
    Recepteur a(journal, 1), b(journal, 2), c(journal, 3);
    CInterfaceComposantGraphique registre(nullptr);
    registre.addParameterListener(7, &a);
    registre.addParameterListener(8, &c);
    registre.addParameterListener(7, &b);
    registre.addParameterListener(7, &a); // twice: called twice

    registre.MiseAjourComposantGraphique(7, 0.5f);
    registre.ChangementTypeComposantGraphique(8, 1);
    registre.AddRemoveComposant(8, 0);
    registre.MiseAJourClavier(8, 60, 1);
    registre.MiseAJourLimiteClavier(8, 36, 96);
    registre.MiseAJourMenuSousMenu(8, 1.0f, 2.0f);
    registre.MiseAJourMenuSousMenu2(8, 1.0f, 2.0f, 3.0f);
    registre.SetMouseComposantGraphique(8, 0);
    registre.MiseAJourEnableMenu(7, 4.0f, 1);       // the index selects, the receivers get (entry, enable)
    registre.MiseAjourComposantGraphique(99, 1.0f); // no receiver: nothing
    const std::vector<std::string> attendu = {
        "1 valeur 7 0.500000", "2 valeur 7 0.500000", "1 valeur 7 0.500000", "3 type 8 1",    "3 affiche 8 0",
        "3 clavier 8 60 1",    "3 limite 8 36 96",    "3 sousmenu 8",        "3 sousmenu2 8", "3 souris 8 0",
        "1 enable 4 1",        "2 enable 4 1",        "1 enable 4 1"};
    EXPECT_EQ(journal, attendu);

    journal.clear();
    registre.removeParameterListener(7, &a);
    registre.MiseAjourComposantGraphique(7, 0.25f);
    EXPECT_EQ(journal, std::vector<std::string>{"2 valeur 7 0.250000"});
}

TEST(Registre, CurrentItemIsTheFirstNonNullName)
{
    std::vector<std::string> journal;
    Recepteur sansNom(journal, 1), premier(journal, 2, -1, "premier"), second(journal, 3, -1, "second");
    CInterfaceComposantGraphique registre(nullptr);
    EXPECT_EQ(registre.getCurrentItem(5), nullptr);
    registre.addParameterListener(5, &sansNom);
    EXPECT_EQ(registre.getCurrentItem(5), nullptr);
    registre.addParameterListener(5, &premier);
    registre.addParameterListener(5, &second);
    EXPECT_STREQ(registre.getCurrentItem(5), "premier");
}

TEST(Registre, HitTestAnswersTheLowestIndexFirstRegistered)
{
    std::vector<std::string> journal;
    Recepteur douze(journal, 12, 40), cinq(journal, 5, 40), autreCinq(journal, 50, 40), loin(journal, 7, 90);
    CInterfaceComposantGraphique registre(nullptr);
    EXPECT_EQ(registre.GetIndexVST(40, 0), -1);
    registre.addParameterListener(12, &douze);
    registre.addParameterListener(5, &cinq);
    registre.addParameterListener(5, &autreCinq);
    registre.addParameterListener(7, &loin);
    EXPECT_EQ(registre.GetIndexVST(40, 0), 5);
    EXPECT_EQ(registre.GetIndexVST(90, 0), 7);
    EXPECT_EQ(registre.GetIndexVST(1, 0), -1);
}

TEST(Registre, ViewHitTestNeedsAMouseEnabledControlWithAListener)
{
    CPlateformeGui::Acquiert();
    {
        CInterfaceComposantGraphique registre(nullptr);
        Ecouteur ecouteur;
        auto vue = owned(new CView(CRect(0, 0, 10, 10)));
        auto sansEcouteur = owned(new CKnob(CRect(0, 0, 10, 10), nullptr, 4, nullptr, nullptr));
        auto inerte = owned(new CKnob(CRect(0, 0, 10, 10), &ecouteur, 5, nullptr, nullptr));
        inerte->setMouseEnabled(false);
        auto actif = owned(new CKnob(CRect(0, 0, 10, 10), &ecouteur, 6, nullptr, nullptr));
        EXPECT_EQ(registre.GetViewIndexVST(vue, 5, 5), -1);
        EXPECT_EQ(registre.GetViewIndexVST(sansEcouteur, 5, 5), -1);
        EXPECT_EQ(registre.GetViewIndexVST(inerte, 5, 5), -1);
        EXPECT_EQ(registre.GetViewIndexVST(actif, 500, 500), 6); // the point is not used
        EXPECT_EQ(registre.GetViewIndexVST(nullptr, 0, 0), -1);
    }
    CPlateformeGui::Relache();
}

TEST(Registre, DestructionCallsNoReceiver)
{
    std::vector<std::string> journal;
    Recepteur a(journal, 1);
    {
        CInterfaceComposantGraphique registre(nullptr);
        registre.addParameterListener(1, &a);
        CInterfaceEffetVst* proxy = nullptr;
        registre.setInterfaceEffetVst(proxy);
    }
    EXPECT_TRUE(journal.empty());
}
