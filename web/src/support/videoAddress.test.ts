import { describe, expect, it } from 'vitest';
import { videoSource, videoThumbnail, youTubeId } from './videoAddress';

describe('video addresses', () => {
  it.each([
    ['https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=1', 'dQw4w9WgXcQ'],
    ['https://youtu.be/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://youtube.com/shorts/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/embed/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://m.youtube.com/live/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://music.youtube.com/watch?v=dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/watch?v=short', null],
    ['https://evil.example/watch?v=dQw4w9WgXcQ', null],
    ['javascript:alert(1)', null],
  ])('%s → %s', (url, id) => expect(youTubeId(url)).toBe(id));

  it('derives a still for YouTube and Drive, none elsewhere', () => {
    expect(videoThumbnail('https://youtu.be/dQw4w9WgXcQ')).toBe('https://i.ytimg.com/vi/dQw4w9WgXcQ/mqdefault.jpg');
    expect(videoThumbnail('https://drive.google.com/file/d/abc_123/view')).toBe('https://drive.google.com/thumbnail?id=abc_123&sz=w320');
    expect(videoThumbnail('https://cdn.example/v.mp4')).toBe('');
  });

  const at = { origin: 'http://127.0.0.1:5173', mobile: false };
  it.each([
    ['a shorts address plays embedded with the same id', 'https://youtube.com/shorts/dQw4w9WgXcQ',
      { kind: 'embed', src: 'https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ?autoplay=1&rel=0&playsinline=1&origin=http%3A%2F%2F127.0.0.1%3A5173', open: 'https://www.youtube.com/watch?v=dQw4w9WgXcQ' }],
    ['Vimeo by its number', 'https://vimeo.com/123456789', { kind: 'embed', src: 'https://player.vimeo.com/video/123456789?autoplay=1&byline=0&portrait=0' }],
    ['a Drive document previews', 'https://docs.google.com/presentation/d/abc_123/edit', { kind: 'embed', src: 'https://drive.google.com/file/d/abc_123/preview' }],
    ['a Dailymotion short link', 'https://dai.ly/x8abc12', { kind: 'embed', src: 'https://www.dailymotion.com/embed/video/x8abc12?autoplay=1' }],
    ['Instagram reels as a reel', 'https://www.instagram.com/reels/Cxyz_12/', { kind: 'instagram', src: 'https://www.instagram.com/reel/Cxyz_12/embed' }],
    ['Facebook opens outside', 'https://www.facebook.com/watch/?v=1', { kind: 'external' }],
    ['a file with a query plays in a video element', 'https://cdn.example/guide.MP4?sig=1', { kind: 'file', src: 'https://cdn.example/guide.MP4?sig=1' }],
    ['another page opens outside', 'https://example.com/tutorial', { kind: 'external' }],
    ['a script address is never played', 'javascript:alert(1)', { kind: 'external' }],
  ])('%s', (_, url, expected) => expect(videoSource(url, at)).toMatchObject(expected));

  it('does not autoplay YouTube on a phone', () => {
    expect(videoSource('https://youtu.be/dQw4w9WgXcQ', { ...at, mobile: true })).toMatchObject({ src: expect.stringContaining('autoplay=0') });
  });
});
