// Writing the owner's compliance records to the device and the upload queue. The back end checks
// the owner as well; refusing here keeps a staff device from queueing rows it would bounce.
import { generateId } from '../../core/utils/ids';
import { getTodayIST } from '../../core/utils/dates';
import { localDb, type KestrovaDB } from '../../sync/localDb';
import { saveLocalRecord } from '../../sync/localWrite';
import { text, type Row } from '../records';
import { buildVoidRecord, type Scope } from './caRecords';

export class NotOwnerError extends Error {
  constructor() { super('Your account cannot edit compliance records.'); }
}

export async function saveComplianceRecord(owner: boolean, table: 'ledger_entries' | 'tds_challans', row: Row, db: KestrovaDB = localDb): Promise<Row> {
  if (!owner) throw new NotOwnerError();
  return saveLocalRecord(table, row, { action: table === 'tds_challans' ? 'INSERT' : 'UPDATE', db });
}

/**
 * Voids a deposit or credit event: the audit copy goes first, then the record as voided; a voided
 * deposit's purchases go back to pending. All in one transaction.
 */
export async function voidComplianceEvent(owner: boolean, table: 'ledger_entries' | 'tds_challans', record: Row, scope: Scope, db: KestrovaDB = localDb): Promise<void> {
  if (!owner) throw new NotOwnerError();
  await db.transaction('rw', [db.ledger_entries, db.tds_challans, db.purchases, db.syncQueue], async () => {
    await saveLocalRecord('ledger_entries', buildVoidRecord(table, record, scope, generateId(), getTodayIST()), { action: 'UPDATE', db });
    await saveLocalRecord(table, { ...record, voided: true, voidedAt: new Date().toISOString() }, { action: 'UPDATE', db });
    if (table !== 'tds_challans') return;
    const linked = (await db.purchases.toArray()).filter((p) => text(p.tdsChallanId) === text(record.id));
    for (const p of linked) await saveLocalRecord('purchases', { ...p, tdsStatus: 'pending', tdsChallanId: null }, { action: 'UPDATE', db });
  });
}
