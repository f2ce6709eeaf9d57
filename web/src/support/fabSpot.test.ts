// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { coversControl, fabBox, spotPoints } from './fabSpot';

describe('the assistant button spot', () => {
  it('is covered only when the first thing under it, past the button, is in a control', () => {
    document.body.innerHTML = `<button data-kestrova-ai-fab="1"><span id="ai">AI</span></button>
      <div id="card"><p id="text">Rice</p><a href="#x"><span id="link">Open</span></a><div role="button" id="chip">Tag</div></div>`;
    const el = (id: string) => document.getElementById(id)!;
    const fab = document.querySelector('[data-kestrova-ai-fab]')!;
    expect([
      coversControl([el('ai'), fab, el('text'), el('card')]),
      coversControl([fab, el('link'), el('card')]),
      coversControl([el('chip'), el('card')]),
      coversControl([el('ai'), fab]),
      coversControl([el('card'), el('link')]),
    ]).toEqual([false, true, true, false, false]);
  });

  it('places the full button 1 rem from the right and samples inside its box', () => {
    const box = fabBox(88, 16, 390, 844);
    expect(box).toEqual({ left: 318, right: 374, bottom: 756, top: 700 });
    const pts = spotPoints(box);
    expect(pts).toHaveLength(16);
    expect(pts.every(([x, y]) => x > box.left && x < box.right && y > box.top && y < box.bottom)).toBe(true);
  });
});
