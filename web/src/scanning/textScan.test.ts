import { describe, expect, it, vi } from 'vitest';
vi.mock('../backend/supabaseClient', () => ({ getSessionSafe: async () => null, refreshSupabaseSessionExclusive: async () => ({ skipped: true }) }));
import { captureGeometry, readFailureMessage } from './textScan';

describe('the capture of the live picture', () => {
  it.each([
    ['landscape window, landscape camera: no turn', [1280, 720, 1280, 720], { rotate: false, width: 1280, height: 720, region: { x: 96, y: 250, w: 1088, h: 220 } }],
    ['upright phone, landscape camera: a quarter turn', [1280, 720, 390, 844], { rotate: true, width: 720, height: 1280, region: { x: 54, y: 473, w: 612, h: 334 } }],
    ['upright phone, upright camera', [720, 1280, 390, 844], { rotate: false, width: 720, height: 1280, region: { x: 54, y: 473, w: 612, h: 334 } }],
    ['a window shorter than the frame takes the whole height', [640, 480, 800, 200], { rotate: false, width: 640, height: 480, region: { x: 48, y: 0, w: 544, h: 480 } }],
  ])('%s', (_, [vw, vh, ww, wh], expected) => expect(captureGeometry(vw, vh, ww, wh)).toEqual(expected));

  it.each([
    [new Error('RuntimeError: memory access out of bounds'), 'Image too large or complex to scan. Try moving closer, hold steady, and capture again.'],
    [new Error('Aborted(-1)'), 'Image too large or complex to scan. Try moving closer, hold steady, and capture again.'],
    [new Error('worker gone'), 'Could not read text: worker gone'],
  ])('a failure says what to do: %s', (error, text) => expect(readFailureMessage(error)).toBe(text));
});
