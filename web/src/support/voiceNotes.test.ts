import { describe, expect, it } from 'vitest';
import { audioTypeFor, directAudioUrl, recordingMime, voiceFileName, voiceNoteRefusal } from './voiceNotes';

describe('voice notes', () => {
  it('records in the first supported format, named by its kind', () => {
    expect(recordingMime(false, (m) => m === 'audio/webm')).toBe('audio/webm');
    expect(recordingMime(true, (m) => m.startsWith('audio/webm'))).toBe('audio/webm;codecs=opus');
    expect(recordingMime(true, () => false)).toBe('audio/mp4');
    expect([voiceFileName('audio/mp4', 5), voiceFileName('audio/ogg', 5), voiceFileName('audio/webm;codecs=opus', 5)]).toEqual(['voice-5.m4a', 'voice-5.ogg', 'voice-5.webm']);
  });

  it.each([[500, 'support.voice.tooShort'], [799, 'support.voice.tooShort'], [800, null], [10 * 1024 * 1024, null], [10 * 1024 * 1024 + 1, 'support.voice.tooLong']])('%i bytes → %s', (n, key) => {
    expect(voiceNoteRefusal(n)).toBe(key);
  });

  it('plays http addresses directly, fetches the rest, and types fetched bytes', () => {
    expect(directAudioUrl({ attachment_url: 'kestrova-audio:1' }, false)).toBeNull();
    expect(directAudioUrl({ attachment_url: 'https://x/a.webm' }, false)).toBe('https://x/a.webm');
    expect(directAudioUrl({ attachment_url: 'https://x/a.webm' }, true)).toBeNull();
    expect(directAudioUrl({ attachment_url: 'https://x/a.webm', playback_url: 'https://x/a.m4a' }, true)).toBe('https://x/a.m4a');
    expect(['audio/webm', '', 'audio/ogg', 'audio/mpeg'].map((m, i) => audioTypeFor(m, ['', 'v.m4a', '', ''][i]))).toEqual(['video/webm', 'audio/mp4', 'audio/ogg', 'audio/mpeg']);
  });
});
