// The audio entry: the program-change fade, frame-boundary timing of MIDI events, queue limits and
// carry-over, transport and tempo intake.
#include "PluginFixture.h"

#include <array>
#include <cmath>

namespace
{
int PremierNonNul(const std::vector<float>& v)
{
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] != 0.0f) return static_cast<int>(i);
    return -1;
}
} // namespace

using Fondu = PluginFixture;

// A fresh instance has its start-up program in place: its first block is heard at once, unfaded.
TEST_F(Fondu, FreshInstanceIsHeardFromItsFirstSample)
{
    mPlugin->Algo().SetNiveauTest(1.0f);
    EXPECT_EQ(mPlugin->ReprogrammationDemandee(), 0);
    EXPECT_EQ(mPlugin->ChangementProgramme(), 0);
    Rend(512);
    EXPECT_EQ(mGauche[0], 1.0f);
    EXPECT_EQ(mGauche[511], 1.0f);
}

TEST_F(Fondu, ProgramChangeFadeLengthSilenceAndReturn)
{
    struct
    {
        float frequence;
        int longueur;
    } cas[] = {{44100.0f, 5512}, {48000.0f, 6000}};
    for (const auto& c : cas)
    {
        mPlugin = Cree();
        mPlugin->setSampleRate(c.frequence);
        mPlugin->Algo().SetNiveauTest(1.0f);
        mPlugin->setProgram(-1);
        mPlugin->setProgram(0);
        Rend(c.longueur + 2000);
        // The fade falls linearly and reaches silence after exactly `longueur` samples.
        EXPECT_NEAR(mGauche[0], 1.0f - 1.0f / c.longueur, 1e-5f);
        EXPECT_NEAR(mGauche[c.longueur / 2 - 1], 0.5f, 1e-3f);
        EXPECT_GT(mGauche[c.longueur - 2], 0.0f);
        EXPECT_EQ(mGauche[c.longueur - 1], 0.0f);
        for (int i = c.longueur - 1; i < c.longueur + 2000; ++i)
            ASSERT_EQ(mGauche[i], 0.0f) << i;
        EXPECT_EQ(mPlugin->ReprogrammationDemandee(), 1);

        // Silent until the timer has reprogrammed, however long that takes.
        Rend(20000);
        EXPECT_EQ(PremierNonNul(mGauche), -1);

        mPlugin->TimerIdle().TickManuel();
        EXPECT_EQ(mPlugin->ReprogrammationDemandee(), 0);
        Rend(c.longueur + 100);
        EXPECT_NEAR(mGauche[0], 1.0f / c.longueur, 1e-5f);
        EXPECT_NEAR(mGauche[c.longueur / 2 - 1], 0.5f, 1e-3f);
        EXPECT_EQ(mGauche[c.longueur + 50], 1.0f);
        EXPECT_EQ(mDroite[c.longueur + 50], 1.0f);
        EXPECT_EQ(mPlugin->ChangementProgramme(), 0);
    }
}

// A rate change part-way through the fade: the part done is kept, the rest lasts its time at the new
// rate, and so does the fade-in (it kept the old rate's length in samples: 0.54 s after 192 kHz to
// 44.1 kHz).
TEST_F(Fondu, RateChangeDuringTheFadeKeepsItsLengthInTime)
{
    constexpr int kDemiSortie = 12000; // half of the fade-out at 192 kHz
    constexpr int kLongueur = 5512;    // the whole fade at 44.1 kHz
    mPlugin->setSampleRate(192000.0f);
    mPlugin->Algo().SetNiveauTest(1.0f);
    mPlugin->setProgram(-1);
    mPlugin->setProgram(0);
    Rend(kDemiSortie);
    EXPECT_NEAR(mGauche[kDemiSortie - 1], 0.5f, 1e-3f);
    mPlugin->setSampleRate(44100.0f);
    mPlugin->Algo().SetNiveauTest(1.0f);
    Rend(kLongueur);
    EXPECT_NEAR(mGauche[0], 0.5f, 1e-3f);
    EXPECT_GT(mGauche[kLongueur / 2 - 10], 0.0f);
    EXPECT_EQ(mGauche[kLongueur / 2 + 1], 0.0f);
    mPlugin->TimerIdle().TickManuel();
    Rend(kLongueur + 100);
    EXPECT_NEAR(mGauche[kLongueur / 2 - 1], 0.5f, 1e-3f);
    EXPECT_EQ(mGauche[kLongueur + 50], 1.0f);
}

TEST_F(Fondu, SameProgramDoesNotFadeNewOneDoes)
{
    TermineDemarrage();
    mPlugin->setProgram(0);
    Rend(1000);
    EXPECT_EQ(mGauche[999], 1.0f);
    mPlugin->setProgram(-1);
    mPlugin->setProgram(0);
    Rend(6000);
    EXPECT_EQ(mGauche[5999], 0.0f);
}

// While another thread programs the engine, blocks render silence; the fade goes on over them, so a
// fade-out that such blocks interrupted is not heard again after them and asks for the reprogramming
// on time.
TEST_F(Fondu, FadeOutGoesOnOverBlocksTheEngineCannotRender)
{
    mPlugin->Algo().SetNiveauTest(1.0f);
    mPlugin->setProgram(-1);
    mPlugin->setProgram(0);
    Rend(1000); // part of the program change's fade-out
    EXPECT_GT(mGauche[999], 0.0f);
    ASSERT_TRUE(mPlugin->Algo().PrendMoteurTest());
    Rend(6000);
    mPlugin->Algo().RendMoteurTest();
    EXPECT_EQ(PremierNonNul(mGauche), -1);
    EXPECT_EQ(mPlugin->ReprogrammationDemandee(), 1);
    Rend(2000);
    EXPECT_EQ(PremierNonNul(mGauche), -1);
}

TEST_F(Fondu, FirstTickAfterTheFadeReprogramsTheEngine)
{
    mPlugin->setProgram(-1);
    mPlugin->setProgram(0);
    Rend(8192);
    EXPECT_EQ(mPlugin->ReprogrammationDemandee(), 1);
    mPlugin->TimerIdle().TickManuel();
    EXPECT_EQ(mPlugin->ReprogrammationDemandee(), 0);
}

using EvenementsMidi = PluginFixture;

// The engine synthesizes frames of 44 samples that do not start at the block's own frame boundaries; a
// note reaches it just before the first frame it synthesizes at or after the note's offset. A note whose
// offset is past the block's last frame start (or past its end) reaches it at the end of the block,
// before the next block's first frame.
TEST_F(EvenementsMidi, AppliedBeforeTheFirstEngineFrameAtOrAfterTheirOffset)
{
    struct
    {
        int delta;
        int bloc;
    } cas[] = {{0, 512}, {10, 512}, {44, 512}, {45, 512}, {511, 512}, {900, 512}, {29, 30}, {5, 30}};
    for (const auto& c : cas)
    {
        mPlugin = Cree();
        TermineDemarrage();
        const long long debut = mPlugin->Algo().EchantillonsRendus();
        const int trame = mPlugin->Algo().RetourneLongueurTrame();
        // The engine's frame starts: debut + enAttente + k * trame.
        const int enAttente = mPlugin->Algo().EchantillonsEnAttente();
        ASSERT_GT(enAttente, 0); // the start-up leaves the engine's frames off the block's
        const int cible = std::min(c.delta, c.bloc);
        const long long trameSuivante =
            cible <= enAttente ? enAttente : enAttente + (cible - enAttente + trame - 1) / trame * trame;
        const long long attendu = std::min<long long>(trameSuivante, c.bloc);
        mPlugin->Algo().EffaceNotesRecues();
        Evenements({{c.delta, 0x90, 60, 100}});
        Rend(c.bloc);
        ASSERT_EQ(mPlugin->Algo().NombreNotesRecues(), 1) << c.delta;
        EXPECT_EQ(mPlugin->Algo().NoteRecue(0).position - debut, attendu) << c.delta << "/" << c.bloc;
    }
}

TEST_F(EvenementsMidi, DecodingOfNotesPedalAndAllNotesOff)
{
    TermineDemarrage();
    mPlugin->Algo().EffaceNotesRecues();
    Evenements({{0, 0x90, 60, 100},
                {0, 0x91, 61, 0},      // velocity 0 is a note off
                {0, 0x82, 62, 50},     // note off
                {0, 0xB0, 123, 0},     // all notes off
                {0, 0xB5, 127, 0},     // all notes off
                {0, 0x90, 0xC5, 0xFF}, // data bytes masked to 7 bits
                {0, 0xF8, 0, 0},       // system messages are ignored
                {0, 0x40, 60, 100}});  // a data byte in place of a status is ignored
    Rend(64);
    const auto& a = mPlugin->Algo();
    ASSERT_EQ(a.NombreNotesRecues(), 6);
    EXPECT_EQ(a.NoteRecue(0).note, 60);
    EXPECT_EQ(a.NoteRecue(0).on, 1);
    EXPECT_EQ(a.NoteRecue(1).on, 0);
    EXPECT_EQ(a.NoteRecue(2).note, 62);
    EXPECT_EQ(a.NoteRecue(2).on, 0);
    EXPECT_EQ(a.NoteRecue(3).note, -1);
    EXPECT_EQ(a.NoteRecue(4).note, -1);
    EXPECT_EQ(a.NoteRecue(5).note, 0x45);
    EXPECT_EQ(a.NoteRecue(5).velocite, 0x7F);
}

TEST_F(EvenementsMidi, SustainPedalThresholdAndPolarity)
{
    TermineDemarrage();
    Evenements({{0, 0xB0, 64, 64}});
    Rend(44);
    EXPECT_EQ(mPlugin->Algo().EtatFootSwitch(), 1);
    EXPECT_EQ(mPlugin->getParameter(19), 1.0f);
    Evenements({{0, 0xB0, 64, 63}});
    Rend(44);
    EXPECT_EQ(mPlugin->Algo().EtatFootSwitch(), 0);
    EXPECT_EQ(mPlugin->getParameter(19), 0.0f);
}

TEST_F(EvenementsMidi, ControllersAndBendActAtOnce)
{
    TermineDemarrage();
    Evenements({{300, 0xE0, 0, 64}, {300, 0xB0, 1, 127}});
    EXPECT_FLOAT_EQ(mPlugin->getParameter(10), 0.5f);
    EXPECT_FLOAT_EQ(mPlugin->getParameter(11), 1.0f);
    Evenements({{0, 0xE0, 0x7F, 0x7F}});
    EXPECT_FLOAT_EQ(mPlugin->getParameter(10), 16383.0f / 16384.0f);
}

TEST_F(EvenementsMidi, AFullBlockIsCarriedToTheNextInOrder)
{
    TermineDemarrage();
    mPlugin->Algo().EffaceNotesRecues();
    std::vector<std::array<int, 4>> messages;
    for (int i = 0; i < 300; ++i)
        messages.push_back({i % 64, 0x90, i % 128, 1 + i % 127});
    Evenements(messages);
    Rend(64);
    EXPECT_EQ(mPlugin->Algo().NombreNotesRecues(), 127);
    Rend(64);
    EXPECT_EQ(mPlugin->Algo().NombreNotesRecues(), 254);
    Rend(64);
    ASSERT_EQ(mPlugin->Algo().NombreNotesRecues(), 300);
    for (int i = 0; i < 300; ++i)
    {
        ASSERT_EQ(mPlugin->Algo().NoteRecue(i).note, i % 128) << i;
        ASSERT_EQ(mPlugin->Algo().NoteRecue(i).velocite, 1 + i % 127) << i;
    }
    EXPECT_EQ(mPlugin->EvenementsPerdus(), 0);
}

TEST_F(EvenementsMidi, TransportStopSendsAllNotesOffAfterTheHostsOwnEvents)
{
    TermineDemarrage();
    mPlugin->Algo().EffaceNotesRecues();
    // A host's stop: note-offs, sustain off, all sound off and all notes off on all 16 channels in one list.
    std::vector<std::array<int, 4>> messages;
    for (int canal = 0; canal < 16; ++canal)
    {
        messages.push_back({511, 0x80 | canal, 60, 0});
        messages.push_back({511, 0xB0 | canal, 64, 0});
        messages.push_back({511, 0xB0 | canal, 123, 0});
        messages.push_back({511, 0xB0 | canal, 121, 0});
    }
    Evenements(messages);
    Rend(512);
    Rend(512);
    EXPECT_EQ(mPlugin->Algo().NombreNotesRecues(), 32);
    EXPECT_EQ(mPlugin->EvenementsPerdus(), 0);
}

TEST_F(EvenementsMidi, OverflowBeyondTheCarryIsCountedNotApplied)
{
    TermineDemarrage();
    mPlugin->Algo().EffaceNotesRecues();
    std::vector<std::array<int, 4>> messages(2000, std::array<int, 4>{0, 0x90, 60, 100});
    Evenements(messages);
    EXPECT_EQ(mPlugin->EvenementsPerdus(), 2000 - 127 - 1024);
}

TEST_F(EvenementsMidi, MalformedListsAreIgnored)
{
    TermineDemarrage();
    mPlugin->Algo().EffaceNotesRecues();
    VstEvents vide{};
    vide.numEvents = -5;
    mPlugin->processEvents(&vide);
    mPlugin->processEvents(nullptr);
    // A SysEx event and a null entry among MIDI events.
    VstMidiSysexEvent sysex{};
    sysex.type = kVstSysExType;
    VstMidiEvent note{};
    note.type = kVstMidiType;
    note.byteSize = 0; // hosts vary: the size is not trusted nor required
    note.flags = 12345;
    note.midiData[0] = static_cast<char>(0x90);
    note.midiData[1] = 64;
    note.midiData[2] = 90;
    unsigned char bloc[sizeof(VstEvents) + 2 * sizeof(VstEvent*)];
    auto* liste = reinterpret_cast<VstEvents*>(bloc);
    liste->numEvents = 3;
    EvenementsDeListe(liste)[0] = reinterpret_cast<VstEvent*>(&sysex);
    EvenementsDeListe(liste)[1] = nullptr;
    EvenementsDeListe(liste)[2] = reinterpret_cast<VstEvent*>(&note);
    mPlugin->processEvents(liste);
    Rend(44);
    ASSERT_EQ(mPlugin->Algo().NombreNotesRecues(), 1);
    EXPECT_EQ(mPlugin->Algo().NoteRecue(0).note, 64);
}

TEST_F(EvenementsMidi, ZeroLengthBlockDiscardsTheQueue)
{
    TermineDemarrage();
    mPlugin->Algo().EffaceNotesRecues();
    Evenements({{0, 0x90, 60, 100}});
    Rend(0);
    Rend(44);
    EXPECT_EQ(mPlugin->Algo().NombreNotesRecues(), 0);
}

using Transport = PluginFixture;

TEST_F(Transport, TempoClampAndNonFiniteTempo)
{
    struct
    {
        double hote;
        double attendu;
    } cas[] = {{140.0, 140.0},      {400.0, 350.0},  {0.5, 1.0},
               {std::nan(""), 1.0}, {INFINITY, 1.0}, {90.0, 90.0}};
    for (const auto& c : cas)
    {
        mHoteSimule.tempo = c.hote;
        Rend(44);
        EXPECT_EQ(mPlugin->Tempo(), c.attendu) << c.hote;
    }
}

TEST_F(Transport, StopReleasesHoldAndSilencesVoices)
{
    TermineDemarrage();
    Evenements({{0, 0xB0, 64, 127}});
    mHoteSimule.enLecture = true;
    Rend(44);
    EXPECT_EQ(mPlugin->Algo().EtatFootSwitch(), 1);
    mPlugin->Algo().EffaceNotesRecues();
    mHoteSimule.enLecture = false;
    Rend(44);
    EXPECT_EQ(mPlugin->Algo().EtatFootSwitch(), 0);
    ASSERT_EQ(mPlugin->Algo().NombreNotesRecues(), 1);
    EXPECT_EQ(mPlugin->Algo().NoteRecue(0).note, -1);
    Rend(44);
    EXPECT_EQ(mPlugin->Algo().NombreNotesRecues(), 1) << "the stop is acted on once";
}

TEST_F(Transport, MonoOutputAndSampleRateChange)
{
    TermineDemarrage();
    std::vector<float> g(100, 5.0f);
    float* sorties[2] = {g.data(), nullptr};
    mPlugin->processReplacing(nullptr, sorties, 100);
    EXPECT_EQ(g[99], 1.0f);
    mPlugin->setSampleRate(96000.0f);
    EXPECT_EQ(mPlugin->Algo().RetourneFrequence(), 96000.0f);
}

namespace
{
// The object as it stands before its constructor has finished (or after construction failed).
class CTeskVdInerte : public CTeskVd
{
public:
    using CTeskVd::CTeskVd;
    void Desinitialise() { mInitialise.store(0); }
    void DemandeReprogrammation() { mReprogrammationDemandee.store(1); }
};
} // namespace

TEST_F(Fondu, AnUninitialisedObjectAnswersNothingAndIsSilent)
{
    CTeskVdInerte inerte(&RappelSimule);
    inerte.Algo().SetNiveauTest(1.0f);
    inerte.Desinitialise();
    char texte[64] = "untouched";
    EXPECT_EQ(inerte.dispatcher(effCanDo, 0, 0, const_cast<char*>("receiveVstEvents"), 0.0f), 0);
    EXPECT_EQ(inerte.dispatcher(effGetEffectName, 0, 0, texte, 0.0f), 0);
    EXPECT_STREQ(texte, "untouched");
    EXPECT_EQ(inerte.dispatcher(effGetVstVersion, 0, 0, nullptr, 0.0f), 0);
    Rend(300, &inerte);
    for (float v : mGauche)
        ASSERT_EQ(v, 0.0f);
    const int notes = inerte.Algo().NombreNotesRecues();
    inerte.DemandeReprogrammation();
    inerte.TimerIdle().TickManuel();
    EXPECT_EQ(inerte.ReprogrammationDemandee(), 1) << "the timer does nothing either";
    EXPECT_EQ(inerte.Algo().NombreNotesRecues(), notes);
}
