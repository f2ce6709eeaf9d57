import { describe, expect, it } from 'vitest';
import { PrintError } from '../printError';
import { normalizePrinter, type PrinterRecord } from '../registry/printerRecord';
import { runProtocolFallbackTest, type DetectAnswer, type DetectQuestion } from './detectProtocol';
import type { LanguageId } from '../languages/types';

/** A printer answering each language as scripted, and a user answering each question as scripted. */
function script(printer: Partial<PrinterRecord>, sends: Record<string, 'ok' | string>, answers: DetectAnswer[]) {
  const log: string[] = [];
  const waits: number[] = [];
  const deps = {
    send: async (_p: PrinterRecord, kind: string, lang: LanguageId) => {
      log.push(`${kind}:${lang}`);
      const r = sends[lang] ?? 'ok';
      if (r !== 'ok') throw new PrintError(r as never);
      return { ok: true as const, bytes: 10, language: lang, sentAt: 0 };
    },
    ask: async (q: DetectQuestion) => { log.push(`ask ${q.kind} ${q.lang}`); return answers.shift() ?? 'no'; },
    wait: async (ms: number) => { waits.push(ms); },
    progress: () => {},
    cancelled: () => false,
  };
  return { run: () => runProtocolFallbackTest({ ...normalizePrinter({ type: 'auto', language: 'auto' }), ...printer } as PrinterRecord, deps), log, waits };
}

describe('auto detection', () => {
  it('a label printer is never sent ESC/POS and a receipt printer only ESC/POS', async () => {
    const label = script({ type: 'label' }, {}, ['garbage', 'no']);
    expect(await label.run()).toMatchObject({ kind: 'stopped' });
    expect(label.log.filter((l) => l.includes('escpos'))).toEqual([]);
    const receipt = script({ type: 'receipt' }, {}, ['garbage']);
    expect(await receipt.run()).toEqual({ kind: 'exhausted' });
    expect(receipt.log).toEqual(['receipt:escpos', 'ask result escpos']);
  });

  it('asks before each further language, pauses, and takes the one that printed', async () => {
    const s = script({ type: 'label' }, {}, ['garbage', 'yes', 'printed']);
    const out = await s.run();
    const [first, second] = s.log.filter((l) => l.startsWith('label:')).map((l) => l.slice(6));
    expect(out).toMatchObject({ kind: 'found', lang: second, test: 'label' });
    expect(s.log).toEqual([`label:${first}`, `ask result ${first}`, `ask next ${second}`, `label:${second}`, `ask result ${second}`]);
    expect(s.waits).toEqual([2500]);
  });

  it.each([
    ['a connection failure stops at once', { tspl: 'NETWORK_UNREACHABLE' }, [], 'error'],
    ['another failure moves on to the next language', { tspl: 'WRONG_PROTOCOL' }, ['yes', 'printed'], 'found'],
    ['a printer that switched its mode ends detection', {}, ['switched'], 'switched'],
    ['the user declining the next language stops with it as the suggestion', {}, ['garbage', 'no'], 'stopped'],
  ] as const)('%s', async (_name, sends, answers, kind) => {
    const s = script({ type: 'label', language: 'tspl' }, sends, [...answers]);
    expect((await s.run())?.kind).toBe(kind);
  });

  it('a closed panel ends detection without another send', async () => {
    let closed = false;
    const sends: string[] = [];
    const out = await runProtocolFallbackTest({ ...normalizePrinter({ type: 'label' }) }, {
      send: async (_p, _k, lang) => { sends.push(lang); return { ok: true, bytes: 1, language: lang, sentAt: 0 }; },
      ask: async () => { closed = true; return 'no'; },
      wait: async () => {}, progress: () => {}, cancelled: () => closed,
    });
    expect(out).toBeNull();
    expect(sends).toHaveLength(1);
  });
});
