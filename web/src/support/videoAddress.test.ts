import { describe, expect, it } from 'vitest';
import { videoThumbnail, youTubeId } from './videoAddress';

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
});
