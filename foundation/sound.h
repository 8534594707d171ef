#pragma once

// Sound effects, voices and the streamed music.

int PlaySe(int id);
void PlayVoice(int id);                 // stops the voice that plays first
void PlayBgm(int id);                   // -1 fades the current track out
void DuckBgm();
