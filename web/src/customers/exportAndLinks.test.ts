import { describe, expect, it } from 'vitest';
import { customersCsv, neutraliseCell, DEFAULT_EXPORT_FIELDS } from './csvExport';
import { campaignWhatsAppNumber, chatLink, sendLink, toWhatsAppNumber } from './whatsapp';

describe('CSV export', () => {
  it.each([
    ['=HYPERLINK("x")', `'=HYPERLINK("x")`], ['+91 98', `'+91 98`], ['-2+3', `'-2+3`], ['@SUM(A1)', `'@SUM(A1)`],
    ['\tx', `'\tx`], ['\rx', `'\rx`], ['# 12 Main St', '# 12 Main St'], ['Ravi', 'Ravi'], [null, ''],
  ])('neutralises %j', (input, out) => expect(neutraliseCell(input)).toBe(out));

  it('quotes text cells, doubles inner quotes and keeps spend a bare number', () => {
    const csv = customersCsv([{ name: 'Ravi "RK" Kumar', phone: '=1+1', street: '', address: '#4, 2nd Cross', totalSpend: 1500.5 }], { ...DEFAULT_EXPORT_FIELDS, address: true });
    expect(csv).toBe('Name,Phone,Address,Total Spend\n"Ravi ""RK"" Kumar","\'=1+1","#4, 2nd Cross",1500.5');
  });
});

describe('WhatsApp numbers and links', () => {
  it.each([
    ['98765 43210', '919876543210', '919876543210'], ['09876543210', '919876543210', '919876543210'], ['+91 98765 43210', '919876543210', '919876543210'],
    ['0044 7911 123456 78', '911112345678', '911112345678'], ['12345', '', ''], ['9999999999', '919999999999', ''],
  ])('%s', (phone, plain, campaign) => {
    expect(toWhatsAppNumber(phone)).toBe(plain);
    expect(campaignWhatsAppNumber(phone)).toBe(campaign);
  });

  it('percent-encodes the message so it cannot add keys or cut the text', () => {
    const msg = 'Hi A&B #1, pay ₹50?\nThanks';
    const chat = new URL(chatLink('919876543210', msg));
    expect(chat.searchParams.get('text')).toBe(msg);
    expect([...chat.searchParams.keys()]).toEqual(['text']);
    const send = new URL(sendLink('919876543210', msg));
    expect(send.searchParams.get('text')).toBe(msg);
    expect(send.searchParams.get('phone')).toBe('919876543210');
    expect(new URL(sendLink(null, 'a&phone=1')).searchParams.get('phone')).toBeNull();
  });
});

describe('statement file name', () => {
  it('replaces every run of other characters, a closing bracket included', async () => {
    const { statementPdfName } = await import('./statementText');
    // 01:30 on 5 March in India, still 4 March in UTC: the file carries the shop's day
    expect(statementPdfName('A.B. Traders (Main)', new Date('2025-03-04T20:00:00Z'))).toBe('Ledger_A_B_Traders_Main__2025-03-05.pdf');
    expect(statementPdfName('', new Date('2025-03-04T12:00:00Z'))).toBe('Ledger_Ledger_2025-03-04.pdf');
  });
});
