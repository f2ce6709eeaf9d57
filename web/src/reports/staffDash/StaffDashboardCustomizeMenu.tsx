// The staff member's picker of commission cards on this device.
import { useTranslation } from 'react-i18next';
import { WidgetPickerMenu } from '../dashboard/WidgetPickerMenu';
import { allStaffWidgets, STAFF_WIDGETS, useStaffWidgets } from './staffWidgets';

export function StaffDashboardCustomizeMenu() {
  const { t } = useTranslation();
  const [v, write] = useStaffWidgets();
  return (
    <WidgetPickerMenu ids={STAFF_WIDGETS} nameOf={(id) => t(`staffDash.widgets.names.${id}`)} value={v} write={write} all={allStaffWidgets}
      texts={{
        customize: t('staffDash.widgets.customize'), title: t('staffDash.widgets.title'), hint: t('staffDash.widgets.hint'),
        showAll: t('staffDash.widgets.showAll'), hideAll: t('staffDash.widgets.hideAll'), reset: t('staffDash.widgets.reset'),
      }} />
  );
}
