#pragma once
// The preset library kinds, by the number that the library files, the favourites file and the editor's
// interface give them. This instrument keeps two libraries, presets and sequencer patterns; the shared
// file format and the browser's name tables know the other kinds of the product family by number only,
// so that files written by them are named and shown the way they expect.

enum ETypeBibliotheque : int
{
    kTypePreset = 1,
    kTypeKit = 2,
    kTypeWave = 3,
    kTypeSong = 13,
    kTypeDrums = 14,
    kTypePattern = 24,
    kTypeFM = 36,
    // Kinds with no name of their own: the browser's styles 3 and 4 show them with the general headers.
    kTypeAutre38 = 38,
    kTypeAutre39 = 39,
    kTypeAutre40 = 40,
    kTypeAutre41 = 41,
};
