import { describe, expect, it } from 'vitest';
import { chunkBytes, pauseAfterChunk, webBluetoothChunks } from './chunks';
import { formatPrinterHost, parsePrinterHost } from './host';

describe('printer host', () => {
  it.each<[string, { host: string; port: number } | null]>([
    ['192.168.1.50', { host: '192.168.1.50', port: 9100 }],
    ['192.168.1.50:9101', { host: '192.168.1.50', port: 9101 }],
    [' printer.local ', { host: 'printer.local', port: 9100 }],
    ['fe80::1', { host: 'fe80::1', port: 9100 }],
    ['fd12:3456:789a::10', { host: 'fd12:3456:789a::10', port: 9100 }],
    ['[fd12::10]:9101', { host: 'fd12::10', port: 9101 }],
    ['[fd12::10]', { host: 'fd12::10', port: 9100 }],
    ['[fd12::10]:', null],
    ['[fd12::10]:99999', null],
    ['[printer.local]:9100', null],
    ['fd12::10]:9100', null],
    ['10.0.0.5:abc', null],
    ['10.0.0.5:0', null],
    [':9100', null],
    ['', null],
  ])('%j', (input, expected) => expect(parsePrinterHost(input)).toEqual(expected));

  it('writes IPv6 back in brackets only with a port', () => {
    expect(formatPrinterHost({ host: 'fd12::10', port: 9101 })).toBe('[fd12::10]:9101');
    expect(formatPrinterHost({ host: 'fd12::10', port: 9100 })).toBe('fd12::10');
    expect(formatPrinterHost({ host: '10.0.0.5', port: 6101 })).toBe('10.0.0.5:6101');
    expect(parsePrinterHost(formatPrinterHost({ host: 'fd12::10', port: 9101 }))).toEqual({ host: 'fd12::10', port: 9101 });
  });
});

describe('write chunks', () => {
  const job = (n: number) => Uint8Array.from({ length: n }, (_, i) => i & 0xff);

  it.each([
    [30_000, 512, 59, 304],
    [41_000, 512, 81, 40],
    [512, 512, 1, 512],
    [1, 512, 1, 1],
    [0, 512, 0, 0],
    [2_000, 180, 12, 20],
    [2_000, 4_096, 4, 464],
  ])('%i bytes on a link of %i go in %i chunks, the last %i', (length, limit, count, last) => {
    const chunks = webBluetoothChunks(job(length), limit);
    expect(chunks).toHaveLength(count);
    expect(Math.max(0, ...chunks.map((c) => c.length))).toBeLessThanOrEqual(512);
    if (count) expect(chunks.at(-1)!.length).toBe(last);
    expect(chunks.reduce((n, c) => n + c.length, 0)).toBe(length);
    if (count) expect(Array.from(chunks.at(-1)!).at(-1)).toBe((length - 1) & 0xff);
  });

  it('never makes empty or zero-size chunks', () => {
    expect(chunkBytes(job(3), 0).map((c) => c.length)).toEqual([1, 1, 1]);
  });

  it.each([
    [30, [7, 15, 23]],
    [16, [7]],
    [8, []],
    [9, [7]],
  ])('%i chunks rest after %j', (count, rests) => {
    expect(Array.from({ length: count }, (_, i) => i).filter((i) => pauseAfterChunk(i, count))).toEqual(rests);
  });
});
