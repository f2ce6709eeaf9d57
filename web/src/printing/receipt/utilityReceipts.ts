// Two small receipts on the same builder: the printer test and the customer's ledger statement.
import { EscPosBuilder, type EscPosOptions } from '../escpos/builder';
import { formatDateTimeIN } from './dates';
import { num, round2, str, type Rec } from './printData';

export function buildTestReceipt(title = 'Kestrova', printerName = 'Printer', paperWidth: unknown = '80mm', options: EscPosOptions = {}, now = new Date()): Uint8Array {
  const b = new EscPosBuilder(paperWidth, options);
  b.init().align('center').size('double').bold(true).line(title).size('normal').bold(false).line('Printer Test Receipt').feed(1).separator().align('left');
  b.columns('Status:', 'Connected OK ✓');
  b.columns('Printer:', printerName);
  b.columns('Paper:', b.paper);
  b.columns('Date:', formatDateTimeIN(now));
  b.columns('Chars/Line:', String(b.cols));
  b.separator().align('center').feed(1).bold(true).line('Test Successful!').bold(false).line('Your printer is ready.').feed(1);
  return b.cut().build();
}

export interface LedgerEntry {
  date?: string;
  time?: string;
  desc?: string;
  itemSummary?: string;
  amount?: number | string;
  type?: string;
  runningBalance?: number | string;
}

const rs = (v: unknown) => {
  const n = round2(num(v));
  return n < -0.009 ? `-Rs.${Math.abs(n).toFixed(2)}` : `Rs.${Math.abs(n) < 0.005 ? '0.00' : n.toFixed(2)}`;
};

export function buildLedgerStatementReceipt(
  party: { name?: string; phone?: string } | null | undefined,
  entries: LedgerEntry[] | null | undefined,
  toCollect: unknown,
  storeName = 'Store',
  paperWidth: unknown = '80mm',
  _settings: Rec = {},
  advance: unknown = 0,
  options: EscPosOptions = {},
  now = new Date(),
): Uint8Array {
  const b = new EscPosBuilder(paperWidth, options);
  const W = b.cols;
  b.init().align('center').size('double').bold(true).line(storeName).size('normal').bold(false).line('Ledger Statement (Khata)').feed(1).align('left');
  b.columns('Party:', str(party?.name).slice(0, W - 8));
  b.columns('Phone:', str(party?.phone) || '-');
  b.columns('Date:', formatDateTimeIN(now));
  b.separator().feed(1);
  const list = entries ?? [];
  if (list.length > 20) b.align('center').line('... showing last 20 entries ...').feed(1).align('left');
  for (const e of list.slice(-20)) {
    b.bold(true).line(`${str(e.date)} ${str(e.time)}`.trim()).bold(false);
    if (str(e.desc)) b.line(str(e.desc).slice(0, W));
    if (str(e.itemSummary)) b.line(`  ${str(e.itemSummary).slice(0, W - 2)}`);
    // money the shop gave the customer raises what they owe; money received lowers it
    b.columns(e.type === 'DEBIT' ? '   Gave (−)' : '   Got (+)', rs(e.amount));
    b.columns('   Balance:', rs(e.runningBalance));
    b.feed(1);
  }
  b.separator().align('right').size('double-height').bold(true).line(`To Collect: ${rs(toCollect)}`).size('normal');
  if (num(advance) > 0.009) b.bold(true).line(`Advance on account: ${rs(advance)}`);
  b.bold(false).feed(1).align('center').line('Thank You!').feed(1);
  return b.cut().build();
}
