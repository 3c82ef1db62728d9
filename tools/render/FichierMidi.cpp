#include "render/FichierMidi.h"

#include <smf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

namespace
{
using Smf = std::unique_ptr<smf_t, decltype(&smf_delete)>;

Smf Charge(const std::string& chemin)
{
    return Smf(smf_load(chemin.c_str()), &smf_delete);
}

// libsmf stops the process (a failed assertion) on some damaged files, so a child process reads the file
// once first: only a file it reads to the end without stopping is read here.
bool LisibleSansArret(const std::string& chemin)
{
    const pid_t enfant = fork();
    if (enfant < 0) return false;
    if (enfant == 0)
    {
        Smf smf = Charge(chemin);
        if (smf)
            while (smf_get_next_event(smf.get()))
            {
            }
        _exit(smf ? 0 : 1);
    }
    int etat = 0;
    if (waitpid(enfant, &etat, 0) != enfant) return false;
    return WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}
} // namespace

bool LectureFichierMidi(const std::string& chemin, std::vector<stMessageDate>& messages, std::string& erreur)
{
    if (!LisibleSansArret(chemin))
    {
        erreur = "cannot read " + chemin + " as a sound MIDI file";
        return false;
    }
    const Smf smf = Charge(chemin);
    if (!smf)
    {
        erreur = "cannot read " + chemin + " as a MIDI file";
        return false;
    }
    if (smf->ppqn <= 0)
    {
        erreur = "unsupported time division";
        return false;
    }
    // Events come in time order across the tracks, their times following the tempo map; only channel
    // messages are kept (meta events and system exclusive messages are left out).
    for (smf_event_t* e = smf_get_next_event(smf.get()); e; e = smf_get_next_event(smf.get()))
    {
        if (smf_event_is_metadata(e) || smf_event_is_sysex(e) || e->midi_buffer_length < 1) continue;
        const unsigned char statut = e->midi_buffer[0];
        if (statut < 0x80 || statut >= 0xF0) continue;
        const unsigned char d1 = e->midi_buffer_length > 1 ? e->midi_buffer[1] & 0x7F : 0;
        const unsigned char d2 = e->midi_buffer_length > 2 ? e->midi_buffer[2] & 0x7F : 0;
        messages.push_back({e->time_seconds, statut, d1, d2});
    }
    return true;
}
