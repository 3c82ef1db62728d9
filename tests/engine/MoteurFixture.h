#pragma once
// An engine initialised at a rate with the playable test patch: oscillator 1 at full level, oscillator 2
// following the keyboard, the filter open, a chosen polyphony.

#include "commun/MesuresAudio.h"
#include "engine/AlgoTeskVd.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct stRendu
{
    std::vector<float> gauche, droite;
};

class CMoteurTest
{
public:
    explicit CMoteurTest(float fe = 44100.0f, int polyphonie = 8) : moteur(std::make_unique<CAlgoTeskVd>())
    {
        moteur->Init(fe);
        PatchTest(polyphonie);
    }
    ~CMoteurTest() { moteur->Fin(); }

    void PatchTest(int polyphonie)
    {
        moteur->SetOscillateurCoarseTune(0, 1.0f);
        moteur->SetOscillateurCoarseTune(1, 1.0f);
        moteur->SetOscillateurLevel(0, 1.0f);
        moteur->SetOscillateurLevel(1, 0.0f);
        moteur->SetLevelNoise(0.0f);
        moteur->SetKeybOscillateur2(1);
        moteur->SetFiltreDynamique(0, 8, 18000.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0);
        moteur->SetEnveloppeAttaque(0, 2.0f);
        moteur->SetEnveloppeDecay(0, 100.0f);
        moteur->SetEnveloppeSustain(0, 1.0f);
        moteur->SetEnveloppeRelease(0, 50.0f);
        moteur->SetNbrPolyphonie(polyphonie);
        moteur->ProgrammationVoix(polyphonie, 0, -1, 1);
    }

    // Renders n samples in calls of `bloc` samples.
    stRendu Rend(int n, int bloc = 44)
    {
        stRendu r;
        r.gauche.resize(static_cast<size_t>(n));
        r.droite.resize(static_cast<size_t>(n));
        int p = 0;
        while (p < n)
        {
            const int m = std::min(bloc, n - p);
            int q = 0;
            while (q < m)
                q += moteur->Replace(nullptr, nullptr, r.gauche.data() + p + q, r.droite.data() + p + q,
                                     m - q, 0, 2);
            p += m;
        }
        return r;
    }

    std::unique_ptr<CAlgoTeskVd> moteur;
};

// The n samples per channel that rendu() gives in a child process started from this process's state,
// read back here. The oscillators draw their start phases and drift from a sequence shared by the whole
// process, so a second engine in this process would not start from the same values; the child's copy of
// the process does.
inline bool RendDansUnFils(const std::function<stRendu()>& rendu, std::size_t n, stRendu* r)
{
    int tube[2];
    if (pipe(tube) != 0) return false;
    const pid_t fils = fork();
    if (fils < 0) return false;
    if (fils == 0)
    {
        close(tube[0]);
        stRendu p = rendu();
        p.gauche.resize(n);
        p.droite.resize(n);
        const std::vector<float>* canaux[] = {&p.gauche, &p.droite};
        for (const std::vector<float>* canal : canaux)
        {
            const char* o = reinterpret_cast<const char*>(canal->data());
            std::size_t reste = canal->size() * sizeof(float);
            while (reste > 0)
            {
                const ssize_t k = write(tube[1], o, reste);
                if (k <= 0) _exit(1);
                o += k;
                reste -= static_cast<std::size_t>(k);
            }
        }
        _exit(0);
    }
    close(tube[1]);
    r->gauche.assign(n, 0.0f);
    r->droite.assign(n, 0.0f);
    std::vector<float>* canaux[] = {&r->gauche, &r->droite};
    bool complet = true;
    for (std::vector<float>* canal : canaux)
    {
        char* o = reinterpret_cast<char*>(canal->data());
        std::size_t reste = canal->size() * sizeof(float);
        while (reste > 0 && complet)
        {
            const ssize_t k = read(tube[0], o, reste);
            complet = k > 0;
            if (complet) o += k, reste -= static_cast<std::size_t>(k);
        }
    }
    close(tube[0]);
    int statut = 0;
    waitpid(fils, &statut, 0);
    return complet && WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}
