// WrapperAu: the Audio Unit instrument (one stereo output, no input) that presents the VST plug-in to
// Audio Unit hosts through its VstInterface. It turns the unit's calls (initialisation, parameters, MIDI
// and notes, properties, state, rendering) into dispatcher and AEffect calls, and answers the plug-in's
// host callbacks with the host's tempo and transport and with parameter events to the host's listeners.
//
// Without a plug-in (bundle missing or unusable) the unit opens all the same: 0 parameters, MIDI and Reset
// send nothing, Initialize succeeds, SaveState answers -1, RestoreState checks the state and takes its
// name, the interleaved output is silence and the non-interleaved one is left as it was.
// The preset name of the saved state is the unit's current preset (property 36), "-Init-" at first.
// The wrapper never sends effMainsChanged, effSetBlockSize or effSetProgram: the plug-in plays without.
#pragma once

#include "au/VstInterface.h"
#include "platform/au/AUEvenements.h"
#include "platform/au/AUInstrumentBase.h"
#include "platform/vst/AEffect.h"

#include <atomic>
#include <memory>
#include <vector>

class VstGuiNSView_MORVEXplay;

class WrapperAu : public AUInstrumentBase
{
public:
    // The private property whose value is the address of this unit.
    static constexpr AudioUnitPropertyID kPropertyWrapperAuInstance = 64100;
    // The private property whose value is the component's view class lookup (an AUClasseParNom): with
    // the class name of property 31 it makes the view factory, which a host cannot reach otherwise since
    // the component exports only its two entry points.
    static constexpr AudioUnitPropertyID kPropertyClasseVue = 64101;
    static constexpr int kTailleRendu = 1024;
    // The largest chunk the state carries.
    static constexpr VstIntPtr kTailleChunkMax = 16 * 1024 * 1024;
    // The editor's size until the plug-in gives its own.
    static constexpr int kLargeurEditeurDefaut = 599;
    static constexpr int kHauteurEditeurDefaut = 791;

    explicit WrapperAu(AudioComponentInstance instance);

    // WrapperAu.cpp
    ~WrapperAu() override;
    void PostConstructor() override;
    void PreDestructor() override;
    UInt32 Version() override;
    OSStatus Initialize() override;
    OSStatus Reset(AudioUnitScope portee, AudioUnitElement element) override;
    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope portee, AudioUnitElement element,
                             UInt32& taille, Boolean& modifiable) override;
    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope portee, AudioUnitElement element,
                         void* donnees) override;
    // WrapperAuParametres.cpp
    OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope portee, AudioUnitElement element,
                          AudioUnitParameterValue& valeur) override;
    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope portee, AudioUnitElement element,
                          AudioUnitParameterValue valeur, UInt32 decalage) override;
    // WrapperAuRendu.cpp
    OSStatus Render(AudioUnitRenderActionFlags& drapeaux, const AudioTimeStamp& temps,
                    UInt32 trames) override;
    // WrapperAuParametres.cpp
    OSStatus GetParameterList(AudioUnitScope portee, AudioUnitParameterID* liste, UInt32& nombre) override;
    OSStatus GetParameterInfo(AudioUnitScope portee, AudioUnitParameterID id,
                              AudioUnitParameterInfo& info) override;
    // WrapperAuEtat.cpp
    OSStatus SaveState(CFPropertyListRef* etat) override;
    OSStatus RestoreState(CFPropertyListRef etat) override;
    // WrapperAu.cpp
    OSStatus GetParameterValueStrings(AudioUnitScope, AudioUnitParameterID, CFTypeRef*) override;
    UInt32 GetUIComponentDescs(AudioComponentDescription* descriptions) override;
    bool SupportsTail() override { return true; }
    bool StreamFormatWritable(AudioUnitScope, AudioUnitElement) override { return true; }
    UInt32 SupportedNumChannels(const AUChannelInfo** configurations) override;
    // WrapperAuMidi.cpp
    OSStatus StartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID groupe, NoteInstanceID* note,
                       UInt32 decalage, const MusicDeviceNoteParams& parametres) override;
    OSStatus StopNote(MusicDeviceGroupID groupe, NoteInstanceID note, UInt32 decalage) override;
    OSStatus HandleNoteOn(UInt8 canal, UInt8 note, UInt8 velocite, UInt32 trameDebut) override;
    OSStatus HandleNoteOff(UInt8 canal, UInt8 note, UInt8 velocite, UInt32 trameDebut) override;

    // WrapperAu.cpp
    virtual bool InitCheckIO();
    // WrapperAuMidi.cpp
    OSStatus HandleNonNoteEvent(UInt8 statut, UInt8 canal, UInt8 donnee1, UInt8 donnee2,
                                UInt32 trameDebut) override;
    virtual OSStatus HandleMidiEvent(UInt8 statut, UInt8 canal, UInt8 donnee1, UInt8 donnee2,
                                     long trameDebut);
    virtual OSStatus StartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID groupe,
                               NoteInstanceID& note, UInt32 decalage,
                               const MusicDeviceNoteParams& parametres);
    // WrapperAu.cpp
    virtual OSStatus GetCustomCocoaUIViewInfos(AudioUnitCocoaViewInfo* info);

    // One dispatcher call into the plug-in, -1 without one; the editor view calls it.
    VstIntPtr dispatch(int negate, long opcode, long index, VstIntPtr value, void* ptr, float opt);
    int EditorWidth() const { return mEditorWidth.load(); }
    int EditorHeight() const { return mEditorHeight.load(); }
    // The editor views over this unit (main thread): each one registers itself and leaves when it is
    // destroyed. A view may outlive the unit, so the unit's end closes their editors while the plug-in
    // is still there and detaches them: no view calls a disposed unit.
    void AttacheVue(VstGuiNSView_MORVEXplay* vue);
    void DetacheVue(VstGuiNSView_MORVEXplay* vue);

    // WrapperAuRappel.cpp: the plug-in's host callback.
    static VstIntPtr StaticVstCallback(AEffect* effet, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                       void* ptr, float opt);
    VstIntPtr vstCallback(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

private:
    bool Charge() const { return mVstInterface && mPluginLoaded; }
    // WrapperAuMidi.cpp: one MIDI event sent at once in its own list.
    void EnvoieMidi(UInt8 octet0, UInt8 octet1, UInt8 octet2, long trameDebut);
    // WrapperAuRappel.cpp
    VstIntPtr NotifieParametre(AudioUnitEventType type, VstInt32 index);
    VstTimeInfo* Temps();

    VstTimeInfo mTimeInfo{};
    float mRenderLeft[kTailleRendu]{};
    float mRenderRight[kTailleRendu]{};
    std::unique_ptr<VstInterface> mVstInterface;
    std::int32_t mPluginLoaded = 0;
    std::atomic<std::int32_t> mEditorWidth{kLargeurEditeurDefaut};
    std::atomic<std::int32_t> mEditorHeight{kHauteurEditeurDefaut};
    std::atomic<std::int32_t> mParameterCount{0};
    std::vector<VstGuiNSView_MORVEXplay*> mVues;
};
