// A staff login's role and the screens it may open: the role applies a preset, each box changes
// one right, and a map that matches no preset shows as "Custom".
import { useTranslation } from 'react-i18next';
import { ROLE_PERMISSION_PRESETS, type PermissionMap } from '../auth/permissions';
import { inputClass } from './ui';
import './staffRoleTexts';

export const STAFF_ROLES = ['cashier', 'staff'] as const;
export type StaffRoleChoice = (typeof STAFF_ROLES)[number] | 'custom';

/** The rights the form offers, each one box; the presets decide the rest. */
export const STAFF_PERMISSION_KEYS = [
  'invoicesCreate', 'posAccess', 'invoicesView', 'invoicesEdit', 'posProcessReturns', 'customersView', 'customersCreate',
  'productsView', 'productsCreate', 'productsEdit', 'purchaseInvoicesView', 'expensesView', 'reportsView', 'systemSettings',
] as const;

export function roleOfPermissions(permissions: PermissionMap | null | undefined): StaffRoleChoice {
  const p = permissions ?? {};
  return STAFF_ROLES.find((r) => STAFF_PERMISSION_KEYS.every((k) => Boolean(p[k]) === Boolean(ROLE_PERMISSION_PRESETS[r][k]))) ?? 'custom';
}

export function StaffRoleFields({ permissions, onChange }: { permissions: PermissionMap; onChange: (next: PermissionMap) => void }) {
  const { t } = useTranslation();
  const role = roleOfPermissions(permissions);
  return (
    <>
      <label className="block text-sm text-gray-700">{t('staffRole.role')}
        <select className={inputClass} value={role} onChange={(e) => {
          const preset = ROLE_PERMISSION_PRESETS[e.target.value];
          if (preset) onChange({ ...preset });
        }}>
          {STAFF_ROLES.map((r) => <option key={r} value={r}>{t(`staffRole.roles.${r}`)}</option>)}
          {role === 'custom' && <option value="custom">{t('staffRole.roles.custom')}</option>}
        </select>
      </label>
      <fieldset className="md:col-span-2 rounded-lg border border-gray-200 p-3">
        <legend className="px-1 text-sm font-medium text-gray-700">{t('staffRole.screens')}</legend>
        <div className="grid gap-2 sm:grid-cols-2">
          {STAFF_PERMISSION_KEYS.map((k) => (
            <label key={k} className="flex items-center gap-2 text-sm text-gray-700">
              <input type="checkbox" checked={permissions[k] === true} onChange={(e) => onChange({ ...permissions, [k]: e.target.checked })} />
              {t(`staffRole.keys.${k}`)}
            </label>
          ))}
        </div>
      </fieldset>
    </>
  );
}
