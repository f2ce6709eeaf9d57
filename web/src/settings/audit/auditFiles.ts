// The audit trail's files (CSV of the filtered records, the PDF of every record) and the pull of
// the store's records from the cloud into the device.
import { saveFileToDevice } from '../../core/files/saveFile';
import type { SupabaseClient } from '@supabase/supabase-js';
import { localDb } from '../../sync/localDb';
import { generateId } from '../../core/utils/ids';
import { importLegacyAuditList, seedAuditRecords } from './auditSeed';
import { auditCsvText, changesOf, detailLevel, details, eventDetails, reasonOf, summaryOf, timeOf, type AuditRow } from './auditRules';

export async function exportAuditCsv(records: readonly AuditRow[]): Promise<string> {
  const file = `kestrova_audit_trail_${new Date().toISOString().slice(0, 10)}.csv`;
  await saveFileToDevice(file, auditCsvText(records), 'text/csv;charset=utf-8');
  return file;
}

const spaced = (k: string) => k.replace(/_/g, ' ');

/** Every record, oldest first, one block each under its day's heading. */
export async function buildAuditPdf(records: readonly AuditRow[]): Promise<ArrayBuffer> {
  // the PDF library comes with the first export, not with the settings screen
  const { jsPDF } = await import('jspdf');
  const doc = new jsPDF({ orientation: 'portrait', unit: 'mm', format: 'a4' });
  const M = 12;
  const pageH = doc.internal.pageSize.getHeight();
  const W = doc.internal.pageSize.getWidth() - 24;
  const sorted = [...records].sort((a, b) => timeOf(a) - timeOf(b));
  let y = 16;
  const room = (h: number) => { if (y + h > pageH - 12) { doc.addPage(); y = 16; } };
  const font = (style: 'bold' | 'normal', size: number, rgb: [number, number, number] = [15, 23, 42]) => { doc.setFont('helvetica', style); doc.setFontSize(size); doc.setTextColor(...rgb); };
  const day = (t: number) => new Date(t).toLocaleDateString('en-IN');
  font('bold', 16);
  doc.text('Audit log', M, y);
  y += 6;
  font('normal', 10);
  const n = sorted.length;
  const span = n ? `${day(timeOf(sorted[0]))} to ${day(timeOf(sorted[n - 1]))}` : 'all days';
  const intro = doc.splitTextToSize(`${span} · ${n} record${n === 1 ? '' : 's'} · every day, every time`, W) as string[];
  doc.text(intro, M, y);
  y += intro.length * 4.5 + 3;
  let lastDay = '';
  sorted.forEach((r, i) => {
    const t = timeOf(r);
    const d = details(r);
    if (day(t) !== lastDay) {
      room(12);
      font('bold', 12, [30, 64, 175]);
      doc.text(new Date(t).toLocaleString('en-IN').split(',')[0], M, y);
      y += 6;
      lastDay = day(t);
    }
    if (i > 0) { room(8); doc.setDrawColor(203, 213, 225); doc.line(M, y, M + W, y); y += 5; }
    room(10);
    font('bold', 11);
    doc.text(`${i + 1}. ${new Date(t).toLocaleString('en-IN', { day: 'numeric', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit', second: '2-digit' })}`, M, y);
    y += 5;
    font('normal', 10);
    const summary = doc.splitTextToSize(summaryOf(r), W) as string[];
    room(summary.length * 4.5);
    doc.text(summary, M, y);
    y += summary.length * 4.5 + 2;
    const reason = reasonOf(r);
    if (reason) {
      font('normal', 9);
      const lines = doc.splitTextToSize(reason, W - 4) as string[];
      room(lines.length * 4.2 + 11);
      doc.setFillColor(255, 251, 235);
      doc.setDrawColor(252, 211, 77);
      doc.rect(M, y, W, lines.length * 4.2 + 8, 'FD');
      font('bold', 8, [120, 53, 15]);
      doc.text('REASON', M + 2, y + 4);
      font('normal', 9);
      doc.text(lines, M + 2, y + 8.5);
      y += lines.length * 4.2 + 11;
    }
    const level = detailLevel(r);
    const cells: Array<[string, string]> = ([
      ['Action', String(r.action ?? '')], ['Severity', String(r.action ?? '').includes('delete') || level === 'critical' ? 'Critical' : d.severity === 'warning' ? 'Warning' : 'Standard'],
      ['Staff', String(d.user_name || 'Staff')], ['Role', String(d.user_role || 'staff')], ['When', new Date(t).toLocaleString('en-IN')], ['Device', String(d.device ?? '')],
      ['Sync', r.synced === 0 ? 'Pending sync' : 'Synced'], ['Entity', String(d.entity_label ?? r.entity ?? '')],
      ...Object.entries(eventDetails(r)).map(([k, v]) => [spaced(k), typeof v === 'object' ? JSON.stringify(v) : String(v)]),
    ] as Array<[string, string]>).filter(([, v]) => v !== '');
    const cw = W / 4;
    for (let k = 0; k < cells.length; k += 4) {
      const row = cells.slice(k, k + 4);
      font('normal', 8);
      const wrapped = row.map(([, v]) => doc.splitTextToSize(v, cw - 4) as string[]);
      const h = 6 + Math.max(1, ...wrapped.map((w) => w.length)) * 3.8;
      room(h);
      row.forEach(([label], c) => {
        const x = M + c * cw;
        doc.setDrawColor(226, 232, 240);
        doc.setFillColor(248, 250, 252);
        doc.rect(x, y, cw, h, 'FD');
        font('bold', 6.5, [100, 116, 139]);
        doc.text(label.toUpperCase().slice(0, 28), x + 1.5, y + 3.2);
        font('normal', 8);
        doc.text(wrapped[c], x + 1.5, y + 7.2);
      });
      y += h;
    }
    const changes = changesOf(r).filter((c) => c.field !== 'reason');
    if (changes.length) {
      y += 3;
      room(8);
      font('bold', 9);
      doc.text('Changes', M, y);
      y += 4;
      font('normal', 8);
      for (const c of changes) {
        const lines = doc.splitTextToSize(`${spaced(c.field)}: ${String(c.before ?? '—')} → ${String(c.after ?? '—')}`, W) as string[];
        room(lines.length * 3.8);
        doc.text(lines, M, y);
        y += lines.length * 3.8 + 1;
      }
    }
    y += 4;
  });
  return doc.output('arraybuffer');
}

export async function downloadAuditPdf(records: readonly AuditRow[]): Promise<void> {
  await saveFileToDevice('audit-log-all-days.pdf', await buildAuditPdf(records), 'application/pdf', { openAfterSave: false });
}

/** The store's cloud records into the device, marked as already in the cloud. */
export async function refreshAuditLogs(client: SupabaseClient, storeId: string | null, userId: string | null, userName?: string): Promise<number> {
  const pulled = await pullAuditLogs(client, storeId, userId);
  try {
    await seedEmptyTrail(storeId, userName);
  } catch (error) {
    console.warn('[EnhancedAuditLogView] Backfill warning:', error);
  }
  return pulled;
}

/** An empty trail starts from the legacy list, else from the shop's existing records. */
async function seedEmptyTrail(storeId: string | null, userName?: string): Promise<void> {
  if ((await localDb.audit_logs.count()) > 0) return;
  let legacy: unknown;
  try {
    legacy = JSON.parse(localStorage.getItem('auditLogs') ?? 'null');
  } catch {
    legacy = null;
  }
  const imported = importLegacyAuditList(legacy, generateId);
  if (imported.length) {
    await localDb.audit_logs.bulkPut(imported);
    return;
  }
  const [invoices, expenses, products] = await Promise.all([localDb.invoices.limit(60).toArray(), localDb.expenses.limit(30).toArray(), localDb.products.limit(15).toArray()]);
  const seeded = seedAuditRecords({ invoices, expenses, products, userName, storeId, newId: generateId });
  if (seeded.length) await localDb.audit_logs.bulkPut(seeded);
}

async function pullAuditLogs(client: SupabaseClient, storeId: string | null, userId: string | null): Promise<number> {
  // both go into a filter expression: only ids
  const uuid = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
  if (storeId && !uuid.test(storeId)) storeId = null;
  if (userId && !uuid.test(userId)) userId = null;
  if (!storeId && !userId) return 0;
  let pulled = 0;
  try {
    for (let offset = 0; offset <= 20_000; offset += 1000) {
      let q = client.from('audit_logs').select('id, user_id, store_id, company_id, action, entity, entity_id, details, created_at').order('created_at', { ascending: true });
      if (storeId && userId) q = q.or(`store_id.eq.${storeId},user_id.eq.${userId},store_id.is.null`);
      else if (storeId) q = q.or(`store_id.eq.${storeId},store_id.is.null`);
      else q = q.eq('user_id', userId!);
      const { data, error } = await q.range(offset, offset + 999);
      if (error || !data?.length) break;
      await localDb.audit_logs.bulkPut(data.map((r: AuditRow) => ({
        id: r.id, userId: r.user_id, store_id: r.store_id, storeId: r.store_id, company_id: r.company_id ?? 'default', companyId: r.company_id ?? 'default',
        action: r.action, entity: r.entity, entityId: r.entity_id, details: r.details ?? {}, created_at: r.created_at, timestamp: Date.parse(r.created_at), synced: 1,
      })));
      pulled += data.length;
      if (data.length < 1000) break;
    }
  } catch (error) {
    console.error('[EnhancedAuditLogView] Error loading cloud audit logs:', error);
  }
  return pulled;
}
