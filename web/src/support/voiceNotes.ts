// Voice notes for support tickets: which recording format a device can make, the file's name, the
// size limits, and which address a player may use directly.
import { SUPPORT_MAX_FILE } from './supportLimits';

export const MIN_VOICE_BYTES = 800;

export function isAppleMobile(nav: { userAgent?: string; platform?: string; maxTouchPoints?: number } = globalThis.navigator ?? {}): boolean {
  const ua = nav.userAgent ?? '';
  return /iPad|iPhone|iPod/.test(ua) || (nav.platform === 'MacIntel' && (nav.maxTouchPoints ?? 0) > 1);
}

/** The first format the recorder supports, in the order that plays best on the device. */
export function recordingMime(apple: boolean, supported: (mime: string) => boolean): string {
  const order = apple
    ? ['audio/mp4', 'audio/aac', 'audio/webm;codecs=opus', 'audio/webm', 'audio/ogg']
    : ['audio/webm;codecs=opus', 'audio/webm', 'audio/mp4', 'audio/ogg'];
  return order.find(supported) ?? (apple ? 'audio/mp4' : 'audio/webm');
}

export function voiceFileName(mime: string, now: number): string {
  const ext = /mp4|aac/.test(mime) ? 'm4a' : /ogg/.test(mime) ? 'ogg' : 'webm';
  return `voice-${now}.${ext}`;
}

/** The text key refusing a recording of this size, or null. */
export function voiceNoteRefusal(bytes: number): 'support.voice.tooShort' | 'support.voice.tooLong' | null {
  if (bytes < MIN_VOICE_BYTES) return 'support.voice.tooShort';
  if (bytes > SUPPORT_MAX_FILE) return 'support.voice.tooLong';
  return null;
}

/** The audio type of fetched bytes, from the answer's type or the file name. */
export function audioTypeFor(mime: string, filename = ''): string {
  const s = `${mime} ${filename}`.toLowerCase();
  if (s.includes('webm')) return 'video/webm';
  if (/mp4|aac|\.m4a/.test(s)) return 'audio/mp4';
  if (s.includes('ogg')) return 'audio/ogg';
  if (/mp3|mpeg/.test(s)) return 'audio/mpeg';
  if (s.includes('wav')) return 'audio/wav';
  return mime || 'audio/webm';
}

/** The address a player may play directly, or null to fetch the bytes. */
export function directAudioUrl(m: { playback_url?: string | null; attachment_url?: string | null }, apple: boolean): string | null {
  const url = m.playback_url || m.attachment_url || '';
  if (!/^https?:\/\//i.test(url)) return null;
  if (apple && /\.webm(?:$|\?)/i.test(url) && !/\.m4a(?:$|\?)/i.test(m.playback_url ?? '')) return null;
  return url;
}
